#include "GlobalsGuard.h"

#include "Handles.h"
#include "SceneObject.h"

#include <tuple>
#include <vector>

namespace {

// Every global of the scene a test may change, as references: saving and restoring walk one list.
auto globals() {
    return std::tie(sceneRegistry, mainView, timeSlider, trainViewButton, constantVelocityButton,
                    curveTypeBrowser, velocitySlider, shadowTypeBrowser, lightingButton,
                    lightMarker, mainCurve, mainTrain, selectedObject);
}

template <class... T>
std::tuple<T...> valuesOf(const std::tuple<T&...>& references) {
    return references;
}

decltype(valuesOf(globals())) saved;

}  // namespace

void GlobalsGuard::OnTestStart(const ::testing::TestInfo&) {
    saved = valuesOf(globals());
}

void GlobalsGuard::OnTestEnd(const ::testing::TestInfo&) {
    globals() = saved;
}
