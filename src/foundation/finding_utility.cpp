/*
 * Lists game objects by a recursive walk that adds an object before its children and does not look
 * at whether it is active.
 */
#include "foundation/finding_utility.hpp"

namespace {
// Recursion is as deep as the hierarchy. The pointers collected are borrowed: they own nothing and
// dangle once an object is destroyed.
void Collect(engine::GameObject& go, std::vector<engine::GameObject*>& out) {
    out.push_back(&go);
    for (const auto& child : go.transform().children()) Collect(*child, out);
}
}  // namespace

std::vector<engine::GameObject*> FindingUtility::FindAllSceneGameobjectsIncludingInactive() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        Collect(*root, out);
    return out;
}

std::vector<engine::GameObject*> FindingUtility::FindGameobjectsInChildren(
    engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    Collect(parent, out);
    return out;
}
