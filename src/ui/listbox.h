#pragma once

#include "control.h"

#include <QAccessible>
#include <QListWidget>

#include <functional>

// A list of text items with one selected position. Choosing an item by mouse or keyboard
// raises chosen(); so does setting the selected position from code, at once, inside the call.
class ListBox : public Control<QListWidget>
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent);

    void appendItem(const QString &text);
    // Drops the first item's text and gives the last row `text`, every other row taking the text
    // of the one below it. The rows themselves stay, so a screen reader's objects for them live
    // on. A selected or current row moves up with its text; the first one's leaves with it: no
    // row is selected then, and where the keyboard was on the first row, it stays there with
    // the row's new text and the reader is told. No choice is raised.
    void scrollUp(const QString &text);
    int itemCount() const { return count(); }
    QString itemText(int position) const;

    // -1 when nothing is selected.
    int selectedIndex() const;
    void setSelectedIndex(int position);

    // The list's newest item is its last: on entry with nothing current, Down and End go there.
    void setNewestLast(bool on) { newestLast_ = on; }
    // What a screen reader says for an item, worked out from its text each time it changes;
    // without a source, the text itself.
    void setSpokenItemSource(std::function<QString(const QString &)> source);
    // The value in force while nothing is chosen, as an item's text: on entry the item that
    // reads so is the one a reader is told, without being chosen.
    void setValueInForceSource(std::function<QString()> source);

    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

signals:
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void colorsChanged() override;

private:
    // Throws std::out_of_range for a position that holds no item.
    void checkItemExists(int position) const;
    void editFont(void (QFont::*setter)(bool), bool on);
    void announceRow(QAccessible::Event change, int position);
    void setItemText(int position, const QString &text);
    // The row a reader is told on entry: the chosen one, or else the one of the value in force.
    int rowSaidOnEntry() const;
    bool selectingFromCode_ = false;
    bool editingItems_ = false;
    bool newestLast_ = false;
    std::function<QString(const QString &)> spokenItem_;
    std::function<QString()> valueInForce_;
};
