#include <QProcess>
#include <QTest>

// An error no handler catches ends the program through the C++ runtime's report.
class TestFailure : public QObject
{
    Q_OBJECT

private slots:
    void unhandledErrorEndsTheProgramWithItsReport();
};

void TestFailure::unhandledErrorEndsTheProgramWithItsReport()
{
    QProcess probe;
    probe.start(QStringLiteral(FAILING_CLICK_PROBE), {});
    QVERIFY(probe.waitForFinished(20000));
#ifdef Q_OS_WIN
    // Windows' C runtime ends an aborted program with exit code 3, not with a signal.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 3);
#else
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
#endif
    const QString report = QString::fromUtf8(probe.readAllStandardError());
    QVERIFY2(report.contains(QStringLiteral("std::out_of_range")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Label2(26) does not exist")), qPrintable(report));
}

QTEST_GUILESS_MAIN(TestFailure)
#include "tst_failure.moc"
