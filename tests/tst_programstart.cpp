#include <QProcess>
#include <QStringDecoder>
#include <QTest>

// The program itself, started as a user starts it with a command line it cannot follow: it
// ends at once with its own words, Bulgarian and English, and the exit code, however the
// desktop shows messages (on Windows with no box of Qt's that waits for a click).
class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void endsWithItsOwnWords_data();
    void endsWithItsOwnWords();
};

namespace {

// What the program wrote, read as UTF-8 or else in the system's encoding, as a console would.
QString readable(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLocal8Bit(bytes) : text;
}

} // namespace

void TestProgramStart::endsWithItsOwnWords_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("a window system that is not there")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("bogus")} << 1
        << QStringList{QStringLiteral("платформата „bogus“, зададена с -platform"),
                       QStringLiteral("the platform \"bogus\" that -platform names")};
    QTest::newRow("one with options")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("bogus:fontengine=freetype")}
        << 1 << QStringList{QStringLiteral("платформата „bogus“")};
    // A Cyrillic and a Greek letter: on Windows outside the ANSI code page of most systems.
    QTest::newRow("an unknown argument in other letters")
        << QStringList{QStringLiteral("--жα")} << 2
        << QStringList{QStringLiteral("непознат аргумент „--жα“")};
}

void TestProgramStart::endsWithItsOwnWords()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);

    QProcess program;
    program.start(QStringLiteral(GLEDOST_PROGRAM), arguments);
    const bool ended = program.waitForFinished(30000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, "still running after 30 s: something waits for the user");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString errors = readable(program.readAllStandardError());
    for (const QString &words : std::as_const(said))
        QVERIFY2(errors.contains(words), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
