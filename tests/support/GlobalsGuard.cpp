#include "GlobalsGuard.h"

#include "Handles.h"
#include "SceneObject.h"

#include <vector>

struct GlobalsGuard::Snapshot {
    std::vector<SceneObject*> registry;
    Fl_Gl_Window* view;
    Fl_Value_Slider* time;
    Fl_Light_Button* trainView;
    Fl_Light_Button* constantVelocity;
    Fl_Hold_Browser* curveType;
    Fl_Value_Slider* velocity;
    Fl_Hold_Browser* shadowType;
    Fl_Light_Button* lighting;
    ControlPoint* light;
    Curve* curve;
    Train* train;
    SceneObject* selected;
};

GlobalsGuard::Snapshot& GlobalsGuard::saved() {
    static Snapshot snapshot;
    return snapshot;
}

void GlobalsGuard::OnTestStart(const ::testing::TestInfo&) {
    saved() = {sceneRegistry,         mainView,          timeSlider,     trainViewButton,
               constantVelocityButton, curveTypeBrowser, velocitySlider, shadowTypeBrowser,
               lightingButton,         lightMarker,       mainCurve,      mainTrain,
               selectedObject};
}

void GlobalsGuard::OnTestEnd(const ::testing::TestInfo&) {
    const Snapshot& s = saved();
    sceneRegistry = s.registry;
    mainView = s.view;
    timeSlider = s.time;
    trainViewButton = s.trainView;
    constantVelocityButton = s.constantVelocity;
    curveTypeBrowser = s.curveType;
    velocitySlider = s.velocity;
    shadowTypeBrowser = s.shadowType;
    lightingButton = s.lighting;
    lightMarker = s.light;
    mainCurve = s.curve;
    mainTrain = s.train;
    selectedObject = s.selected;
}
