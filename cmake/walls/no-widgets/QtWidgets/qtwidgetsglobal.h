// Stands in for Qt's own header in a room that knows no widgets: every Qt Widgets header
// includes this one first, so a widget reached through Qt's top include folder stops the
// build here.
#error "this room knows no widgets: it links Qt's GUI types only"
