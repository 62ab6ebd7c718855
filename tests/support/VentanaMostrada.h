#pragma once
// A fixture with the program's window shown and active, as the user meets it.

#include "Sudoku.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class VentanaMostrada : public ::testing::Test {
  protected:
    void SetUp() override {
        V = std::make_unique<Sudoku>();
        V->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V.get()));
        V->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(V.get()));
    }

    std::unique_ptr<Sudoku> V;
};
