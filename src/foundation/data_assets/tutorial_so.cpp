/*
 * Converts the tutorial between JSON and its tree of parts, steps and element states, in both
 * directions. Parse descends through three nested loops, lengthening the path prefix at each
 * level, and ParseState reads the leaves; ToJson climbs the same tree through StateJson. Field
 * names are spelled out on both sides, so a field added or renamed in one must be changed in the
 * other or a recorded step will not survive being saved and loaded. Optional sections depend on
 * their has... flags in both directions.
 */
#include "foundation/data_assets/tutorial_so.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace InGame::Tutorial {

namespace {

// Limits per list, not for the whole document: up to 32 parts, each with up to 64 steps, each with
// up to 64 states.
constexpr std::size_t kMaxParts = 32;
constexpr std::size_t kMaxSteps = 64;
constexpr std::size_t kMaxStates = 64;

// Reads a list of exactly N numbers. N is also the limit given to Array, and the size test then
// turns away shorter lists, so a position with two coordinates is an error and is not padded with
// zero.
template <std::size_t N>
std::array<float, N> Floats(const nlohmann::json& j, std::string_view field,
                            const std::string& file, const std::string& where) {
    const auto& a = engine::asset::Array(j, field, file, N, where);
    if (a.size() != N) engine::asset::Fail(file, "bad", where + std::string(field));
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!a[i].is_number()) engine::asset::Fail(file, "bad", where + std::string(field));
        out[i] = a[i].get<float>();
    }
    return out;
}

// Reads one element's snapshot. The key, active flag, position, rotation and event flag are
// required; the four has... flags default to false, and a section is looked up only when its flag
// is true. A section present under a false flag is therefore ignored, while a true flag without
// its section is an error.
TutorialElementState ParseState(const nlohmann::json& j, const std::string& file,
                                const std::string& where) {
    using engine::asset::Field;
    using engine::asset::FieldOr;
    TutorialElementState s;
    s.elementKey = Field<std::string>(j, "elementKey", file, where);
    if (s.elementKey.empty()) engine::asset::Fail(file, "bad", where + "elementKey");
    s.isGameobjectActive = Field<bool>(j, "isGameobjectActive", file, where);
    s.localPosition = Floats<3>(j, "localPosition", file, where);
    s.localRotation = Floats<4>(j, "localRotation", file, where);
    s.hasRectTransform = FieldOr<bool>(j, "hasRectTransform", false, file, where);
    if (s.hasRectTransform) {
        const std::string rw = where + "rectTransformSerialized.";
        // Kept in a local because Field returns the section by value and three reads follow; the
        // longer prefix makes errors name the section as well.
        const nlohmann::json r = Field<nlohmann::json>(j, "rectTransformSerialized", file, where);
        s.rectTransformSerialized.anchorMin = Floats<2>(r, "anchorMin", file, rw);
        s.rectTransformSerialized.anchorMax = Floats<2>(r, "anchorMax", file, rw);
        s.rectTransformSerialized.pivot = Floats<2>(r, "pivot", file, rw);
    }
    s.hasButton = FieldOr<bool>(j, "hasButton", false, file, where);
    // The section is a temporary that lives until the end of the full expression, long enough for
    // the inner value to be copied out of it.
    if (s.hasButton)
        s.buttonSerialized.isInteractable =
            Field<bool>(Field<nlohmann::json>(j, "buttonSerialized", file, where), "isInteractable",
                        file, where);
    s.hasCanvasGroup = FieldOr<bool>(j, "hasCanvasGroup", false, file, where);
    if (s.hasCanvasGroup)
        s.canvasGroupSerialized.isInteractable =
            Field<bool>(Field<nlohmann::json>(j, "canvasGroupSerialized", file, where),
                        "isInteractable", file, where);
    // The flag is called hasSprite but it governs imageSerialized, from which only the colour is
    // read.
    s.hasSprite = FieldOr<bool>(j, "hasSprite", false, file, where);
    if (s.hasSprite)
        s.imageSerialized.color = Floats<4>(
            Field<nlohmann::json>(j, "imageSerialized", file, where), "color", file, where);
    s.handleTutorialEvent = Field<bool>(j, "handleTutorialEvent", file, where);
    return s;
}

// The counterpart of ParseState. The four has... flags are written even when false, but a section
// only when its flag is true, so values held under a false flag are dropped and come back as
// defaults. Floats are widened to double in the JSON and narrowed again on reading, which gives
// back the same float.
nlohmann::json StateJson(const TutorialElementState& s) {
    nlohmann::json j{{"elementKey", s.elementKey},
                     {"isGameobjectActive", s.isGameobjectActive},
                     {"localPosition", s.localPosition},
                     {"localRotation", s.localRotation},
                     {"hasRectTransform", s.hasRectTransform},
                     {"hasButton", s.hasButton},
                     {"hasCanvasGroup", s.hasCanvasGroup},
                     {"hasSprite", s.hasSprite},
                     {"handleTutorialEvent", s.handleTutorialEvent}};
    if (s.hasRectTransform)
        j["rectTransformSerialized"] = {{"anchorMin", s.rectTransformSerialized.anchorMin},
                                        {"anchorMax", s.rectTransformSerialized.anchorMax},
                                        {"pivot", s.rectTransformSerialized.pivot}};
    if (s.hasButton)
        j["buttonSerialized"] = {{"isInteractable", s.buttonSerialized.isInteractable}};
    if (s.hasCanvasGroup)
        j["canvasGroupSerialized"] = {{"isInteractable", s.canvasGroupSerialized.isInteractable}};
    if (s.hasSprite) j["imageSerialized"] = {{"color", s.imageSerialized.color}};
    return j;
}

}  // namespace

// Names are optional and default to empty text, and the step flags to false, but the three lists
// are fetched through Array at each level. Order is kept throughout, since a step is known by its
// position in its part.
TutorialSO TutorialSO::Parse(const nlohmann::json& j, const std::string& file) {
    using engine::asset::Field;
    using engine::asset::FieldOr;
    TutorialSO so;
    const auto& parts = engine::asset::Array(j, "_tutorialParts", file, kMaxParts);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::string pw = "_tutorialParts[" + std::to_string(p) + "].";
        TutorialPart part;
        part._partName = FieldOr<std::string>(parts[p], "_partName", "", file, pw);
        const auto& steps = engine::asset::Array(parts[p], "_tutorialSteps", file, kMaxSteps, pw);
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const std::string sw = pw + "_tutorialSteps[" + std::to_string(s) + "].";
            TutorialStep step;
            step._stepName = FieldOr<std::string>(steps[s], "_stepName", "", file, sw);
            step._tooltipKey = FieldOr<std::string>(steps[s], "_tooltipKey", "", file, sw);
            step._activedDialogByDefault =
                FieldOr<bool>(steps[s], "_activedDialogByDefault", false, file, sw);
            step._canBeLoaded = FieldOr<bool>(steps[s], "_canBeLoaded", false, file, sw);
            const auto& states =
                engine::asset::Array(steps[s], "StateElements", file, kMaxStates, sw);
            // The prefix grows to something like
            // "_tutorialParts[0]._tutorialSteps[2].StateElements[1].", which ParseState completes
            // with the field name.
            for (std::size_t e = 0; e < states.size(); ++e)
                step.StateElements.push_back(
                    ParseState(states[e], file, sw + "StateElements[" + std::to_string(e) + "]."));
            part._tutorialSteps.push_back(std::move(step));
        }
        so._tutorialParts.push_back(std::move(part));
    }
    return so;
}

// Builds the document from the inside out: states, then steps, then parts. Each inner array is
// moved into its parent and declared afresh on the next pass, so nothing reads it after the move.
nlohmann::json TutorialSO::ToJson() const {
    // Made an array explicitly: a default json is null and would stay null for an empty list,
    // where Parse expects an array.
    nlohmann::json parts = nlohmann::json::array();
    for (const TutorialPart& part : _tutorialParts) {
        nlohmann::json steps = nlohmann::json::array();
        for (const TutorialStep& step : part._tutorialSteps) {
            nlohmann::json states = nlohmann::json::array();
            for (const TutorialElementState& s : step.StateElements) states.push_back(StateJson(s));
            // The library turns a braced list of pairs that each start with a string into an
            // object, so this appends one object per step, not an array of arrays.
            steps.push_back({{"_stepName", step._stepName},
                             {"_tooltipKey", step._tooltipKey},
                             {"_activedDialogByDefault", step._activedDialogByDefault},
                             {"_canBeLoaded", step._canBeLoaded},
                             {"StateElements", std::move(states)}});
        }
        parts.push_back({{"_partName", part._partName}, {"_tutorialSteps", std::move(steps)}});
    }
    return {{"_tutorialParts", std::move(parts)}};
}

}  // namespace InGame::Tutorial
