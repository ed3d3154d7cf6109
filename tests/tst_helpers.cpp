#include <QTest>
class TestHelpers : public QObject { Q_OBJECT };
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
