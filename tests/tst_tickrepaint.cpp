#include "support/formfixture.h"

#include <QTest>

// A tick changes one letter cell, its counter, the frame's caption and the list of lines, and
// must cost the window nothing more: no other repaint, no re-polish, no new layout.
class TestTickRepaint : public QObject
{
    Q_OBJECT

private slots:
    void tickRepaintsOnlyWhatChanged();
};

namespace {

class EventLog : public QObject
{
public:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            painted.insert(receiver);
            break;
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
            relaid.insert(receiver);
            break;
        default:
            break;
        }
        return false;
    }
    QSet<QObject *> painted;
    QSet<QObject *> relaid;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

void TestTickRepaint::tickRepaintsOnlyWhatChanged()
{
    ShownFormFixture f;
    QVERIFY(f.isUp());
    // Fill the list first, so the ticks below are the steady state of a running day.
    for (int i = 0; i < 10; ++i)
        f.board.Label2_Click(static_cast<std::int16_t>(i));
    settle();

    EventLog log;
    qApp->installEventFilter(&log);
    for (const float draw : {0.003f, 0.011f, 0.0f, 0.025f}) {
        log.painted.clear();
        log.relaid.clear();
        f.random.draws = {draw};
        f.board.Timer1_Timer();
        settle();
        const std::int16_t k = f.board.currentLetter();
        const QSet<QObject *> expected{&f.c.letterCell(k), &f.c.counterCell(k),
                                       &f.c.letterRowFrame(), f.c.lineList().viewport()};
        for (QObject *receiver : std::as_const(log.painted))
            QVERIFY2(expected.contains(receiver),
                     qPrintable(QStringLiteral("a tick repainted a %1 named '%2'")
                                    .arg(QString::fromLatin1(receiver->metaObject()->className()),
                                         receiver->objectName())));
        QVERIFY(log.painted.contains(&f.c.letterCell(k)));
        QVERIFY(log.painted.contains(f.c.lineList().viewport()));
        QVERIFY2(log.relaid.isEmpty(), "a tick re-polished or re-laid out a widget");
    }
    qApp->removeEventFilter(&log);
}

QTEST_MAIN(TestTickRepaint)
#include "tst_tickrepaint.moc"
