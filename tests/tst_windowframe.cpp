// The window's frame as Windows itself reports it: a close button but no minimise or
// maximise button, a border that does not resize, the designed client area, the title and
// the icon in the title bar and the task bar.
#include "mainform.h"
#include "randomsource.h"

#include <QTest>

#include <windows.h>

class TestWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void frameIsAsDesigned();
};

void TestWindowFrame::frameIsAsDesigned()
{
    MersenneRandom random;
    MainForm form(random);
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const HWND window = reinterpret_cast<HWND>(form.winId());

    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    QVERIFY(style & WS_SYSMENU);
    QVERIFY(!(style & WS_MINIMIZEBOX));
    QVERIFY(!(style & WS_MAXIMIZEBOX));
    QVERIFY(!(style & WS_THICKFRAME));

    RECT client{};
    QVERIFY(GetClientRect(window, &client));
    QCOMPARE(client.right - client.left, 673L);
    QCOMPARE(client.bottom - client.top, 424L);

    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    QCOMPARE(QString::fromWCharArray(title),
             QStringLiteral("www.example.org  ИТ - гледост на текст"));

    QVERIFY(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0);
    QVERIFY(SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0);
}

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
