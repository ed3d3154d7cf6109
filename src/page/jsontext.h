#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// JSON text written straight into one string, for a message sent many times a second: Qt's
// JSON classes build a tree of values first, and for the page's mirror of the window that
// cost half of all its reading. Each member of an object is a key() and then its value.
class JsonText
{
public:
    JsonText &beginObject();
    JsonText &endObject();
    JsonText &beginArray();
    JsonText &endArray();
    JsonText &key(QStringView name);
    JsonText &value(QStringView text);
    JsonText &value(int number);
    JsonText &value(bool truth);
    JsonText &value(const char16_t *text) { return value(QStringView(text)); }
    // Any other pointer, a C string among them, would be taken for a truth value.
    template <typename T>
    JsonText &value(const T *) = delete;

    const QString &text() const { return text_; }

private:
    JsonText &open(QLatin1Char bracket);
    JsonText &close(QLatin1Char bracket);
    void beginValue();
    void appendString(QStringView text);

    QString text_;
    // For each container still open, whether it holds a member yet.
    std::vector<bool> holdsMember_;
    bool afterKey_ = false;
};
