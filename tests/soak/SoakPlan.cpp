/*
 * Builds one round as a flat list of steps from nothing but the survey and the round number, so a
 * round can be built again with the same result. Each visit opens a form from Form1, works in it,
 * and ends with a step that hides or closes it. The turn passed to rotating() is derived from the
 * round, which moves the choice of entries along without any stored state.
 */
#include "tests/soak/SoakPlan.h"

#include <algorithm>

namespace discmenu::soak {

namespace {

constexpr int kVideoClicksPerRound = 20;
constexpr int kAudioVisitsPerRound = 2;

// The list must not be empty, since its size is the divisor. With 7 controls, turn 20 picks index
// 6 and turn 21 wraps to index 0.
const ControlDescription* rotating(const Controls& controls, int turn) {
    return controls[static_cast<std::size_t>(turn) % controls.size()];
}

SoakStep click(FormId form, const ControlDescription* control) {
    return {SoakStep::Kind::Click, form, control};
}

SoakStep close(FormId form) { return {SoakStep::Kind::Close, form}; }

const Controls& hiding(const MenuSurvey& survey, FormId form) {
    return survey.hidingEntries[formIndex(form)];
}

void openCategory(std::vector<SoakStep>& steps, const MenuSurvey& survey, FormId form) {
    steps.push_back(click(FormId::Form1, survey.categoryButton[formIndex(form)]));
}

void visitMisc(std::vector<SoakStep>& steps, const MenuSurvey& survey, int round) {
    openCategory(steps, survey, FormId::Form4);
    const Controls& videos = survey.stayingEntries[formIndex(FormId::Form4)];
    for (int i = 0; i < kVideoClicksPerRound; ++i)
        steps.push_back(click(FormId::Form4, rotating(videos, round * kVideoClicksPerRound + i)));
    if (round % 2 == 1) {
        steps.push_back(close(FormId::Form4));
    } else {
        // Only even rounds get here, so halving turns rounds 0, 2, 4 into turns 0, 1, 2 and no
        // entry is passed over.
        steps.push_back(click(FormId::Form4, rotating(hiding(survey, FormId::Form4), round / 2)));
    }
}

void visitAudio(std::vector<SoakStep>& steps, const MenuSurvey& survey, int round) {
    for (int visit = 0; visit < kAudioVisitsPerRound; ++visit) {
        openCategory(steps, survey, FormId::Form3);
        // True in rounds 2, 5, 8 and so on, for the second visit. Round 1 uses turns 2 and 3;
        // round 2 uses turn 4 and closes in place of turn 5.
        if (round % 3 == 2 && visit == kAudioVisitsPerRound - 1) {
            steps.push_back(close(FormId::Form3));
        } else {
            steps.push_back(click(FormId::Form3, rotating(hiding(survey, FormId::Form3),
                                                          round * kAudioVisitsPerRound + visit)));
        }
    }
}

void visitPicture(std::vector<SoakStep>& steps, const MenuSurvey& survey, int visit) {
    openCategory(steps, survey, FormId::Form2);
    if (visit % 4 == 3) {
        steps.push_back(close(FormId::Form2));
    } else {
        steps.push_back(click(FormId::Form2, rotating(hiding(survey, FormId::Form2), visit)));
    }
}

}  // namespace

std::vector<SoakStep> soakRound(const MenuSurvey& survey, int round) {
    std::vector<SoakStep> steps;
    visitMisc(steps, survey, round);
    visitAudio(steps, survey, round);
    for (const ControlDescription* button : survey.launchButtons) steps.push_back(click(FormId::Form1, button));
    // The visit number counts picture visits, not rounds: rounds 0, 2, 4, 6 are visits 0 to 3, so
    // round 6 is the first to close the form.
    if (round % 2 == 0) visitPicture(steps, survey, round / 2);
    return steps;
}

std::size_t clicksIn(std::span<const SoakStep> steps) {
    return static_cast<std::size_t>(std::count_if(
        steps.begin(), steps.end(), [](const SoakStep& step) { return step.kind == SoakStep::Kind::Click; }));
}

}  // namespace discmenu::soak
