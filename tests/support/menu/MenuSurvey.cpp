/*
 * Finds out what each clickable Image does by clicking its centre in a model and sorting it by the
 * outcome. Form1 is surveyed first, because the button that shows a window is needed to reach that
 * window's own entries. Each trial uses a new MenuModel, so no click affects the next. Any outcome
 * that fits no group throws std::logic_error, and menuSurvey keeps the finished result.
 */
#include "tests/support/menu/MenuSurvey.h"

#include <stdexcept>
#include <string>

#include "tests/support/menu/Geometry.h"

namespace discmenu::soak {

namespace {

using e2e::MenuModel;

bool clickable(const ControlDescription& control) {
    return control.kind == ControlKind::Image && control.click != nullptr;
}

// Comparing addresses works because both pointers lead into the same description table. It throws
// when another control lies in front at the centre, since the outcome would then be credited to
// the wrong one.
e2e::ModelClick clickCentre(MenuModel& model, FormId form, const ControlDescription& control) {
    const e2e::ClientPixel centre = e2e::centreOf(control);
    e2e::ModelClick outcome = model.click(form, centre.x, centre.y);
    if (outcome.control != &control) {
        throw std::logic_error("the centre of " + std::string(control.name) + " of " +
                               std::string(formName(form)) + " belongs to another control");
    }
    return outcome;
}

// Returns the exception so that the throw stands at the call, where the compiler sees that the
// path ends.
std::logic_error surprise(FormId form, const ControlDescription& control, const char* what) {
    return std::logic_error(std::string(formName(form)) + "." + std::string(control.name) + ": " + what);
}

void surveyForm1(MenuSurvey& survey) {
    for (const ControlDescription& control : e2e::descriptionOf(FormId::Form1).controls) {
        if (!clickable(control)) continue;
        MenuModel model("\\");
        const e2e::ModelClick outcome = clickCentre(model, FormId::Form1, control);
        if (outcome.ended) {
            if (survey.exitButton != nullptr) throw surprise(FormId::Form1, control, "a second exit");
            survey.exitButton = &control;
            // An exit belongs to no other group, and after it the model shows no windows to look
            // at.
            continue;
        }
        bool shows = false;
        for (FormId form : kAllForms) {
            // Form1 is visible from the start, so its visibility says nothing about the click.
            if (form == FormId::Form1 || !model.visible(form)) continue;
            if (survey.categoryButton[formIndex(form)] != nullptr)
                throw surprise(FormId::Form1, control, "a second button for one window");
            survey.categoryButton[formIndex(form)] = &control;
            shows = true;
        }
        if (shows) continue;
        // A button that shows no window must start exactly one program; this also catches an Image
        // whose click does nothing.
        if (outcome.starts.size() != 1) throw surprise(FormId::Form1, control, "does not start one program");
        survey.launchButtons.push_back(&control);
        survey.starters.push_back({FormId::Form1, &control, outcome.starts.front()});
    }
}

// Needs categoryButton filled by surveyForm1.
void surveyCategory(MenuSurvey& survey, FormId form) {
    const ControlDescription* button = survey.categoryButton[formIndex(form)];
    if (button == nullptr) throw std::logic_error("no button of Form1 shows " + std::string(formName(form)));
    for (const ControlDescription& control : e2e::descriptionOf(form).controls) {
        if (!clickable(control)) continue;
        MenuModel model("\\");
        // A new model shows only what start-up shows, so the window is opened through its Form1
        // button before its entry is clicked.
        clickCentre(model, FormId::Form1, *button);
        const e2e::ModelClick outcome = clickCentre(model, form, control);
        if (outcome.starts.size() != 1) throw surprise(form, control, "does not start one program");
        (model.visible(form) ? survey.stayingEntries : survey.hidingEntries)[formIndex(form)].push_back(&control);
        survey.starters.push_back({form, &control, outcome.starts.front()});
    }
}

}  // namespace

MenuSurvey surveyMenu() {
    MenuSurvey survey;
    surveyForm1(survey);
    for (FormId form : {FormId::Form2, FormId::Form3, FormId::Form4}) surveyCategory(survey, form);
    // Checked after the survey, since a missing exit shows only once every button of Form1 has
    // been tried.
    if (survey.exitButton == nullptr) throw std::logic_error("Form1 has no exit button");
    return survey;
}

const MenuSurvey& menuSurvey() {
    // Built at the first call and then shared; a survey that throws is run again at the next call.
    static const MenuSurvey survey = surveyMenu();
    return survey;
}

}  // namespace discmenu::soak
