// The end-to-end tests' entry: on a build with the Qt view the QApplication exists before any
// test, so that a walk can run on the real widgets.
#include <gtest/gtest.h>

#ifdef QUOVENA_WITH_QT
#include <QApplication>
#endif

int main(int argc, char** argv) {
#ifdef QUOVENA_WITH_QT
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
