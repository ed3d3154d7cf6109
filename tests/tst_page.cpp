#include "jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The web page's room alone: the JSON text the mirror hands the page. (The mirror itself runs
// only in a page, where the browser tests read it.)
class TestPage : public QObject
{
    Q_OBJECT

private slots:
    void jsonTextNestsWithCommasInPlace();
    void jsonTextKeepsEveryString_data();
    void jsonTextKeepsEveryString();
};

void TestPage::jsonTextNestsWithCommasInPlace()
{
    JsonText json;
    json.beginObject().key(u"none").beginArray().endArray();
    json.key(u"list").beginArray().value(1).value(-20).value(true).value(false);
    json.beginObject().endObject().value(u"x").endArray();
    json.key(u"inner").beginObject().key(u"a").value(0).key(u"b").value(u"").endObject();
    json.endObject();
    QCOMPARE(json.text(), QStringLiteral(R"({"none":[],"list":[1,-20,true,false,{},"x"],)"
                                         R"("inner":{"a":0,"b":""}})"));
}

// Each string, read back by Qt's own JSON parser, is the one written, key and value alike,
// with no control character left bare.
void TestPage::jsonTextKeepsEveryString_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("Cyrillic") << QStringLiteral("Видими: 12");
    QTest::newRow("quotes") << QStringLiteral("\"На цял екран\" and \"\"");
    QTest::newRow("backslashes") << QStringLiteral("C:\\temp\\ and \\\"");
    QTest::newRow("a closing brace and quote") << QStringLiteral("\"}]");
    QTest::newRow("line breaks and tabs") << QStringLiteral("one\ntwo\r\nthree\tfour");
    QTest::newRow("every control character")
        << QString::fromUtf16(u"\u0001\u0008\u000b\u000c\u001b\u001f end");
    QTest::newRow("a null character") << QString(QChar(0)) + QStringLiteral("after");
    QTest::newRow("delete and line separator") << QString::fromUtf16(u"\u007f \u2028 \u2029");
    QTest::newRow("beyond the basic plane") << QString::fromUtf16(u"\U0001F600 \U00010348");
}

void TestPage::jsonTextKeepsEveryString()
{
    QFETCH(QString, text);
    JsonText json;
    json.beginArray().value(text).beginObject().key(text).value(text).endObject().endArray();
    // Qt's parser lets a bare control character pass; a browser's does not.
    for (const QChar c : json.text())
        QVERIFY2(
            c.unicode() >= 0x20,
            qPrintable(
                QStringLiteral("U+%1 written as it is").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
    QJsonParseError error;
    const QJsonDocument read = QJsonDocument::fromJson(json.text().toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray array = read.array();
    QCOMPARE(array.size(), 2);
    QCOMPARE(array.at(0).toString(), text);
    const QJsonObject object = array.at(1).toObject();
    QCOMPARE(object.keys(), QStringList{text});
    QCOMPARE(object.value(text).toString(), text);
}

QTEST_GUILESS_MAIN(TestPage)
#include "tst_page.moc"
