/*
 * Drives a complete form with a seeded stream of random events and compares what its controls show
 * with a separately kept model of the 26 counters. Each turn makes one event, updates the model if
 * a letter was toggled, then reads the captions, colours and list back for consistency. A widget
 * watch is installed only once the form is built, so creation after start-up fails the run. Events
 * with out-of-range indexes are mixed in, and these must leave the board as it was.
 */
#include "mainform.h"

#include "randomsource.h"

#include <QElapsedTimer>
#include <QTest>

#include <array>
#include <random>

// A school day at the fastest speed and more: a million random events through the real
// handlers, with the board's rules checked after every one of them.
class TestAllDay : public QObject
{
    Q_OBJECT

private slots:
    void millionRandomEventsKeepEveryRule();
};

namespace {

constexpr int Letters = 26;

// Counts the widgets created anywhere in the program after it is armed.
class CreationWatch : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded
            && static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++created;
        return false;
    }
    int created = 0;
};

int eventCount()
{
    bool ok = false;
    // ok is false when the variable is unset or not a whole number, and then the full million is
    // used. The closing check for a wrap needs some letter toggled 101 times, so the number cannot
    // be very small.
    const int fromEnvironment = qEnvironmentVariableIntValue("GLEDOST_ALLDAY_EVENTS", &ok);
    return ok ? fromEnvironment : 1000000;
}

// Everything that must hold after any event; the first rule broken, or an empty string.
QString brokenRule(FormControls &c, const LetterBoard &board,
                   const std::array<int, Letters> &counts)
{
    int shown = 0;
    QString row;
    for (std::int16_t i = 0; i < Letters; ++i) {
        // Visibility is read from the colours: a hidden letter has equal fore and back colours.
        // row becomes the line the list should end with, a blank standing for each hidden letter.
        const bool letterShown = c.letterCell(i).foreColor() != c.letterCell(i).backColor();
        shown += letterShown ? 1 : 0;
        row += letterShown ? QChar(u'A' + i) : QChar(u' ');
        if (c.counterCell(i).caption() != QString::number(counts[static_cast<std::size_t>(i)]))
            return QStringLiteral("counter %1 reads %2").arg(i).arg(c.counterCell(i).caption());
    }
    if (board.visibleCount() != shown)
        return QStringLiteral("VisibleCount %1 but %2 shown").arg(board.visibleCount()).arg(shown);
    if (c.letterRowFrame().caption() != QStringLiteral("Видими: ") + QString::number(shown))
        return QStringLiteral("caption ") + c.letterRowFrame().caption();
    const int lines = c.lineList().itemCount();
    if (lines > 8)
        return QStringLiteral("%1 lines").arg(lines);
    QString previous;
    for (int n = 0; n < lines; ++n) {
        const QString line = c.lineList().itemText(n);
        if (line.size() != Letters)
            return QStringLiteral("line %1 has %2 characters").arg(n).arg(line.size());
        int differences = 0;
        for (int i = 0; i < Letters; ++i) {
            if (line[i] != QChar(u'A' + i) && line[i] != u' ')
                return QStringLiteral("line %1 holds %2 at %3").arg(n).arg(line[i]).arg(i);
            differences += n > 0 && line[i] != previous[i] ? 1 : 0;
        }
        if (n > 0 && differences != 1)
            return QStringLiteral("lines %1 and %2 differ in %3 places")
                .arg(n - 1)
                .arg(n)
                .arg(differences);
        previous = line;
    }
    if (lines > 0 && previous != row)
        return QStringLiteral("last line '%1' but the row reads '%2'").arg(previous, row);
    return {};
}

} // namespace

void TestAllDay::millionRandomEventsKeepEveryRule()
{
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    FormControls &c = form.controls();
    LetterBoard &board = form.board();
    // Ticks are made by calling the handler directly. A live timer could fire inside processEvents
    // and toggle a letter that counts never saw.
    c.tickTimer().setEnabled(false);
    random.seed(20261218); // after start-up's seed from the clock, so every run is the same

    CreationWatch watch;
    qApp->installEventFilter(&watch);

    // The choice of events has its own generator, so the draws the board takes from random cannot
    // shift it.
    std::mt19937 events(1218);
    const auto pick = [&events](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(events);
    };
    const std::int16_t badLetters[] = {-32768, -1, 26, 27, 32767};
    const std::int16_t otherLists[] = {-1, 2, 4, 32767};
    const std::int16_t badStyles[] = {-1, 7, 8, 32767};
    const std::int16_t badButtons[] = {-1, 36, 32767};
    const std::int16_t visibleLists[] = {0, 1, 3};

    std::array<int, Letters> counts{};
    int wraps = 0;
    // Mirrors the counter rule: 99 goes to 100, and 100 goes to 1. It must run after the toggle,
    // because it asks the board which letter has just changed.
    const auto toggled = [&counts, &board, &wraps] {
        int &count = counts[static_cast<std::size_t>(board.currentLetter())];
        wraps += count == 100 ? 1 : 0;
        count = count == 100 ? 1 : count + 1;
    };

    QElapsedTimer clock;
    clock.start();
    int errorsRaised = 0;
    const int total = eventCount();
    for (int event = 0; event < total; ++event) {
        const int kind = pick(100);
        if (kind < 55) {
            board.Timer1_Timer();
            toggled();
        } else if (kind < 70) {
            emit c.letterCell(static_cast<std::int16_t>(pick(Letters))).clicked();
            toggled();
        } else if (kind < 72) {
            // counts is left alone here, so the check below also shows that the rejected click did
            // not move a counter.
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.Label2_Click(badLetters[pick(5)]));
            ++errorsRaised;
        } else if (kind < 80) {
            ListBox &list = c.settingListArray()(visibleLists[pick(3)]);
            list.setSelectedIndex(pick(list.itemCount()));
        } else if (kind < 82) {
            // Unlike a bad letter, these list indexes must pass without an exception.
            form.settings().List2_Click(otherLists[pick(4)]);
        } else if (kind < 88) {
            c.styleChoice(static_cast<std::int16_t>(pick(7))).select();
        } else if (kind < 90) {
            form.styles().Option2_Click(badStyles[pick(4)]);
        } else if (kind < 98) {
            c.colorTarget(static_cast<std::int16_t>(pick(2))).select();
            c.paletteButton(static_cast<std::int16_t>(pick(PaletteButtons))).click();
        } else {
            QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                     form.colorPalette().Command1_Click(badButtons[pick(3)]));
            ++errorsRaised;
        }
        const QString broken = brokenRule(c, board, counts);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("after event %1: ").arg(event) + broken));
        // The watch counts a widget as soon as it is added to a parent, so the event named is the
        // one at work, except that creation during processEvents is reported with the next event.
        if (watch.created != 0)
            QFAIL(qPrintable(QStringLiteral("a widget was created by event %1").arg(event)));
        if (event % 1000 == 999)
            QCoreApplication::processEvents();
    }
    QCOMPARE(c.paletteButtons().count(), PaletteButtons);
    QVERIFY(errorsRaised > 0);
    QVERIFY(wraps > 0);
    qInfo("%d events, %d counter wraps, in %lld ms", total, wraps,
          static_cast<long long>(clock.elapsed()));
}

QTEST_MAIN(TestAllDay)
#include "tst_allday.moc"
