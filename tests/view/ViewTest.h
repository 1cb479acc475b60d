#pragma once

#include "Camera.h"
#include "Display.h"
#include "GlTest.h"
#include "Layout.h"
#include "SceneView.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <array>
#include <cmath>

// A real SceneView of the program's size, shown on its own with its context current.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        LOOPLINE_SKIP_WITHOUT_DISPLAY();
        view = new SceneView(0, 0, layout::viewWidth, layout::viewHeight);
        view->show();
        for (int k = 0; k < 100 && !view->shown(); ++k)
            Fl::check();
        ASSERT_TRUE(view->shown());
        view->make_current();
        // The viewport every frame leaves: the whole view in its pixels, which outnumber its
        // units on a scaled screen. Picking and dragging find it there.
        glViewport(0, 0, view->pixel_w(), view->pixel_h());
    }
    void TearDown() override { delete view; }

    // Toolkit mouse coordinates (units, y down) where the independent camera shows the world
    // point: the view turns them into its pixels itself.
    std::array<int, 2> mouseOf(double x, double y, double z) const {
        const auto w = ViewCamera().windowPosition(x, y, z);
        return {static_cast<int>(w[0]) - layout::viewX, static_cast<int>(w[1]) - layout::viewY};
    }

    SceneView* view = nullptr;
};
