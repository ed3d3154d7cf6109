#pragma once

#include "control.h"

#include <QAccessible>
#include <QListWidget>

// A list of text items with one selected position. Choosing an item by mouse or keyboard
// raises chosen(); so does setting the selected position from code, at once, inside the call.
class ListBox : public Control<QListWidget>
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent);

    void appendItem(const QString &text);
    void removeItem(int position);
    int itemCount() const { return count(); }
    QString itemText(int position) const;

    // -1 when nothing is selected.
    int selectedIndex() const;
    void setSelectedIndex(int position);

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
    bool selectingFromCode_ = false;
    bool editingItems_ = false;
};
