/*
 * Checks that the window's Bulgarian texts, Qt's menu strings and the window font hold up in the
 * locale of the run. The tests that need a window build their own MainForm from the shared random
 * source; two of them call Form_Load first, because they read texts and settings of the started
 * window. The application object is made in main() and handed in by reference, so that one test
 * can ask it whether Qt's translation was loaded.
 */
#include "gledostapplication.h"
#include "mainform.h"
#include "support/sequencerandom.h"
#include "windowlayout.h"

#include <QFontInfo>
#include <QMenu>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <clocale>
#include <memory>

// Bulgarian everywhere, whatever the user's locale: our texts, Qt's own strings, and a font
// for every character the window shows.
class TestLocale : public QObject
{
    Q_OBJECT

public:
    explicit TestLocale(const GledostApplication &app) : app_(app) {}

private slots:
    void runsInTheLocaleAskedFor();
    void textsSurviveTheLocale();
    void contextMenuIsBulgarian();
    void everyCharacterHasAGlyph();

private:
    const GledostApplication &app_;
    SequenceRandom random_;
};

// The runs in other locales are only worth something if they truly run there: the C library's
// character type and Qt's system locale are the ones the run asked for.
void TestLocale::runsInTheLocaleAskedFor()
{
    // The run names its locale in this variable. Without it there is nothing to compare with, so
    // the test is skipped and does not fail.
    const QByteArray asked = qgetenv("GLEDOST_TEST_LOCALE");
    if (asked.isEmpty())
        QSKIP("run in the user's own locale; the runs in C and bg_BG.CP1251 check theirs");
    // A null second argument only asks for the current locale; a string there would change it for
    // the tests that follow.
    const char *cLocale = std::setlocale(LC_CTYPE, nullptr);
    QVERIFY(cLocale != nullptr);
    QCOMPARE(QByteArray(cLocale), asked);
    QCOMPARE(QLocale::system().name(),
             asked == "C" ? QStringLiteral("C") : QStringLiteral("bg_BG"));
}

void TestLocale::textsSurviveTheLocale()
{
    MainForm form(random_);
    form.Form_Load();
    FormControls &c = form.controls();
    QCOMPARE(form.windowTitle(),
             QString::fromUtf8("www.example.org  \xD0\x98\xD0\xA2 - "
                               "\xD0\xB3\xD0\xBB\xD0\xB5\xD0\xB4\xD0\xBE\xD1\x81\xD1\x82 "
                               "\xD0\xBD\xD0\xB0 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"));
    QCOMPARE(c.letterRowFrame().caption(),
             QString::fromUtf8("\xD0\x92\xD0\xB8\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8: 26"));
    QCOMPARE(c.paletteFrame().caption(),
             QString::fromUtf8("\xD0\xA6\xD0\xB2\xD0\xB5\xD1\x82\xD0\xBE\xD0\xB2\xD0\xB5"));
    QCOMPARE(c.colorTarget(1).text(), QString::fromUtf8("\xD0\xA4\xD0\xBE\xD0\xBD"));
    QCOMPARE(c.speedList().itemText(8), QStringLiteral("900"));
    // The colour list holds plain decimal numbers: 14737632 is 0xE0E0E0. Digit grouping by the
    // locale would change this text.
    QCOMPARE(c.paletteColorList().itemText(35), QStringLiteral("14737632"));
    const QString text = c.referenceText().text();
    QVERIFY(text.startsWith(QString::fromUtf8(
        "    \xD0\xA1\xD0\xBA\xD0\xBE\xD1\x80\xD0\xBE\xD1\x81\xD1\x82\xD1\x82\xD0\xB0")));
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // The row's numbers still read as numbers where the locale writes "2,5".
    c.speedList().setSelectedIndex(2);
    QCOMPARE(c.tickTimer().interval(), 300);
}

void TestLocale::contextMenuIsBulgarian()
{
    if (!app_.hasBulgarianQtStrings())
        QSKIP("Qt's Bulgarian translation (qt6-translations-l10n) is not installed");
    MainForm form(random_);
    // The menu is made for the caller, who has to delete it; the unique_ptr does so even when a
    // check below returns early.
    const std::unique_ptr<QMenu> menu(form.controls().referenceText().createStandardContextMenu());
    int named = 0;
    for (const QAction *action : menu->actions()) {
        // Cuts the shortcut after the tab and the mnemonic mark, so "&Copy\tCtrl+C" would become
        // "Copy". Separators have no text and are skipped.
        const QString text = action->text().section(u'\t', 0, 0).remove(u'&');
        if (text.isEmpty())
            continue;
        ++named;
        const bool cyrillic = std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
            return ch.script() == QChar::Script_Cyrillic;
        });
        QVERIFY2(cyrillic, qPrintable(QStringLiteral("an English action: ") + text));
    }
    // Without a least number of named actions, an empty menu would pass the loop above unchecked.
    QVERIFY(named >= 2); // "Копиране", "Избиране на всичко"
}

void TestLocale::everyCharacterHasAGlyph()
{
    MainForm form(random_);
    form.Form_Load();
    const FormControls &c = form.controls();
    QStringList shown{form.windowTitle(), c.letterRowFrame().caption(),
                      QStringLiteral("0123456789 ")};
    // A text panel adds an empty string here; the reference text comes in below, split into lines,
    // since a line break would otherwise be looked up in the font as a character.
    for (const ControlRow &row : windowLayout())
        shown += QString::fromUtf16(row.kind == ControlKind::TextPanel ? u"" : row.text);
    for (std::int16_t i = 0; i < c.letterCells().count(); ++i)
        shown += c.letterCell(i).caption();
    shown += c.referenceText().text().split(u'\n', Qt::SkipEmptyParts);

    // The window font itself draws every character, so no fallback face is needed ...
    const QRawFont windowFont = QRawFont::fromFont(form.font(), QFontDatabase::Any);
    QVERIFY(windowFont.isValid());
    QSet<QString> serving;
    for (const QString &line : std::as_const(shown)) {
        for (const QChar ch : line)
            QVERIFY2(windowFont.supportsCharacter(ch),
                     qPrintable(QStringLiteral("no glyph for U+%1 '%2'")
                                    .arg(int(ch.unicode()), 4, 16, QChar(u'0'))
                                    .arg(ch)));
        // ... and laid out as Qt draws it, fallback faces included, no glyph is glyph 0.
        QTextLayout layout(line, form.font());
        // Glyph runs are taken from laid-out lines, so a line has to be created between
        // beginLayout() and endLayout() before they are read.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // A text drawn by several faces gives a run for each, which is how fallback faces come to
        // light. Glyph 0 is the font's mark for a missing character.
        for (const QGlyphRun &run : layout.glyphRuns()) {
            serving.insert(run.rawFont().familyName());
            const QList<quint32> glyphs = run.glyphIndexes();
            QVERIFY2(!glyphs.contains(0),
                     qPrintable(QStringLiteral("a missing glyph in: ") + line));
        }
    }
    qInfo("The window font resolves to \"%s\"; the faces that draw its texts: %s",
          qPrintable(QFontInfo(form.font()).family()), qPrintable(serving.values().join(u", ")));
    QVERIFY(!serving.isEmpty());
}

// Written out in place of QTEST_MAIN because the test needs a GledostApplication and a reference
// to it. The application is declared first, so it is destroyed after the test that refers to it.
int main(int argc, char *argv[])
{
    GledostApplication app(argc, argv);
    TestLocale test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_locale.moc"
