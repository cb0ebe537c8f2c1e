// Window tests whose application runs at Qt's scale factor 2.
#pragma once

#include "../WindowTest.h"

#include <QByteArray>

class TwiceTheScaleTest : public WindowTest {
protected:
    void SetUp() override
    {
        qputenv("QT_SCALE_FACTOR", "2");
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        qunsetenv("QT_SCALE_FACTOR");
    }
};
