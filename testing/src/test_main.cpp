#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Every test runs in Berlin time, offscreen, whatever the machine says.
int main(int argc, char** argv)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("veyl-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("veyl-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
