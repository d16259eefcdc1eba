/*
 * Turns a plan into one line of text for people to read, and derives a variant of it without
 * upgrades while leaving the original plan unchanged.
 */
#include "Plan.h"

#include <algorithm>

namespace LevelBot {

std::string Plan::Describe() const {
    std::string text;
    for (const Step& step : steps) {
        if (!text.empty()) text += " ";
        // A tower's name is added just for a build, because Step::tower has no meaning for an
        // upgrade or a sale.
        switch (step.kind) {
        case Step::Kind::Build: text += Core::Configs::EnumName(step.tower); break;
        case Step::Kind::Upgrade: text += "up"; break;
        case Step::Kind::Sell: text += "sell"; break;
        }
        text += "@" + std::to_string(step.place);
    }
    return (text.empty() ? "nothing built" : text) +
           (waves == WaveCall::WhenClear ? ", waves when clear" : ", waves at once");
}

Plan Plan::WithoutUpgrades() const {
    Plan plan = *this;
    std::erase_if(plan.steps, [](const Step& step) { return step.kind == Step::Kind::Upgrade; });
    return plan;
}

} // namespace LevelBot
