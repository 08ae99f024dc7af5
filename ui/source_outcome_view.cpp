/*
 * Turns the stored outcomes of one query into a single line of text. sourceOutcomeLine first
 * settles the cases without outcomes to list, then passes the rest to store::SourceOutcomeLine
 * with two callbacks from sourceTextsOf, which find each word by its text id.
 */
#include "ui/source_outcome_view.h"

#include "ui/text_ids.h"

#include "window/text_table.h"

namespace ui {
namespace {

int sourceTextId(store::Source source) {
    switch (source) {
    case store::Source::WebIndex: return kWebIndexSourceText;
    case store::Source::Archive: return kArchiveSourceText;
    case store::Source::Openverse: return kOpenverseSourceText;
    case store::Source::VideoSite: return kVideoSiteSourceText;
    }
    // Reached only by a value outside the enumerators above; without a default case, a compiler
    // can warn when a new source lacks its text.
    return 0;
}

int stateTextId(store::SourceState state) {
    switch (state) {
    case store::SourceState::Found: return kFoundStateText;
    case store::SourceState::NothingFound: return kNothingFoundStateText;
    case store::SourceState::Refused: return kRefusedStateText;
    case store::SourceState::NoAnswer: return kNoAnswerStateText;
    case store::SourceState::CoolingDown: return kCoolingDownStateText;
    case store::SourceState::Off: return kOffStateText;
    }
    return 0;
}

}  // namespace

store::SourceTexts sourceTextsOf(const window::TextTable& texts) {
    // Both lambdas refer to the caller's table itself, not to the parameter, so they stay usable
    // after this returns.
    return {[&texts](store::Source s) { return texts.text(sourceTextId(s)).toStdString(); },
            [&texts](store::SourceState s) { return texts.text(stateTextId(s)).toStdString(); }};
}

std::optional<QString> sourceOutcomeLine(int queryId, const window::TextTable& texts) {
    // An engaged but empty string, unlike nullopt, makes the dialog clear its line.
    if (queryId < 0)
        return QString();
    std::optional<std::vector<store::SourceOutcome>> outcomes = store::ReadSourceOutcomesOfQuery(queryId);
    if (!outcomes)
        return std::nullopt;
    if (outcomes->empty())
        return texts.text(kNotSearchedYetText);
    return QString::fromStdString(store::SourceOutcomeLine(*outcomes, sourceTextsOf(texts)));
}

}  // namespace ui
