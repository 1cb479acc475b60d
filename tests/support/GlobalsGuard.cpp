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

// What tests left in the registry, kept here once it is put back: the program never frees the
// light marker (its handle holds it) or the points "Add to Curve" makes, so the leak checker must
// still find them held, at exit too: the list itself is never freed. Never dereferenced: some were
// destroyed by their test.
std::vector<SceneObject*>* const retired = new std::vector<SceneObject*>;

}  // namespace

void GlobalsGuard::OnTestStart(const ::testing::TestInfo&) {
    saved = valuesOf(globals());
}

void GlobalsGuard::OnTestEnd(const ::testing::TestInfo&) {
    const std::vector<SceneObject*>& before = std::get<0>(saved);
    for (std::size_t k = before.size(); k < sceneRegistry.size(); ++k)
        retired->push_back(sceneRegistry[k]);
    globals() = saved;
}
