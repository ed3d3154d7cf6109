#include "pagemirror.h"

// A desktop's own accessibility bridge reads the window: there is no page to mirror it in.
void mirrorInPage(QWidget & /*window*/)
{}
