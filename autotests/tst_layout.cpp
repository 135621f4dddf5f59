#include <QtTest>
class LayoutTest : public QObject { Q_OBJECT };
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
