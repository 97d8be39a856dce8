#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace InGame::Tutorial {

struct TutorialRectTransformSerialized {
    std::array<float, 2> anchorMin{};
    std::array<float, 2> anchorMax{};
    std::array<float, 2> pivot{};
    bool operator==(const TutorialRectTransformSerialized&) const = default;
};
struct TutorialButtonSerialized {
    bool isInteractable = false;
    bool operator==(const TutorialButtonSerialized&) const = default;
};
struct TutorialCanvasGroupSerialized {
    bool isInteractable = false;
    bool operator==(const TutorialCanvasGroupSerialized&) const = default;
};
struct TutorialImageSerialized {
    std::array<float, 4> color{};  // r, g, b, a
    bool operator==(const TutorialImageSerialized&) const = default;
};

// What one tutorial element looks like in one step: recorded from the scene, applied back.
struct TutorialElementState {
    std::string elementKey;
    bool isGameobjectActive = false;
    std::array<float, 3> localPosition{};
    std::array<float, 4> localRotation{};  // x, y, z, w
    bool hasRectTransform = false;
    TutorialRectTransformSerialized rectTransformSerialized;
    bool hasButton = false;
    TutorialButtonSerialized buttonSerialized;
    bool hasCanvasGroup = false;
    TutorialCanvasGroupSerialized canvasGroupSerialized;
    bool hasSprite = false;
    TutorialImageSerialized imageSerialized;
    bool handleTutorialEvent = false;

    bool operator==(const TutorialElementState&) const = default;
};

// One step of a part: a snapshot of the elements and the dialog text to show.
class TutorialStep {
public:
    std::string _stepName;
    std::string _tooltipKey;
    bool _activedDialogByDefault = false;
    bool _canBeLoaded = false;
    std::vector<TutorialElementState> StateElements;

    void SaveStep(std::vector<TutorialElementState> states) {
        StateElements = std::move(states);
        _canBeLoaded = true;
    }
    const std::vector<TutorialElementState>& LoadStep() const { return StateElements; }
    const std::string& LoadTooltipKey() const { return _tooltipKey; }
    bool ActivedDialogByDefault() const { return _activedDialogByDefault; }
};

struct TutorialPart {
    std::string _partName;
    std::vector<TutorialStep> _tutorialSteps;
};

// The tutorial: its parts, each a list of steps; step 0 of a part is its resting state.
class TutorialSO {
public:
    std::vector<TutorialPart> _tutorialParts;

    // Throws std::runtime_error naming the file and the field.
    static TutorialSO Parse(const nlohmann::json& j, const std::string& file);
    // The same document back, so a recorded step can be written to the asset.
    nlohmann::json ToJson() const;
};

}  // namespace InGame::Tutorial
