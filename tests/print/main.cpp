// Printing tests need a QApplication; listing them (CTest's discovery, which
// runs without the offscreen environment) must not.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> App;
    if (!GTEST_FLAG_GET(list_tests))
        App = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
