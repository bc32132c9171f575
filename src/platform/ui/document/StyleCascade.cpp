/*
 * Works out the style an element shows from sheet rules and its inline style. Compute gathers the
 * matching rules from the panel's theme and from the sheets on the element and its ancestors,
 * sorts them from weakest to strongest, and applies them in that order to a default Style, so a
 * later write wins. OverlayInline then puts the inline values that count on top. Matching runs
 * from a selector's last step, tested on the element itself, back through its ancestors. Nothing
 * is cached between calls.
 */
#include "platform/ui/document/StyleCascade.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "platform/ui/document/Element.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleParser.h"
#include "platform/ui/document/StyleSheet.h"

namespace Platform::UI::Document {
namespace {

// Tests one step against one element, ignoring ancestors. An empty type or name places no demand,
// so a step with no type, name or classes matches any element; listed classes must all be present.
bool StepMatches(const StyleSelectorStep& step, const Element& element) {
    if (!step.type.empty() && step.type != element.TypeName()) {
        return false;
    }
    if (!step.name.empty() && step.name != element.Name()) {
        return false;
    }
    for (const std::string& className : step.classes) {
        if (!element.ClassListContains(className)) {
            return false;
        }
    }
    return true;
}

// Whether steps[0..last] match with steps[last] on element. Failed (step,
// element) pairs are remembered, so a selector of many descendant steps over
// a deep tree costs steps x depth, not every way of choosing ancestors.
bool MatchesFrom(const std::vector<StyleSelectorStep>& steps, int last, const Element& element,
                 std::set<std::pair<int, const Element*>>& failed) {
    // This step has already failed on this element by another route, and the answer cannot change
    // within one match.
    if (failed.count({last, &element}) != 0) {
        return false;
    }
    bool matches = StepMatches(steps[static_cast<size_t>(last)], element);
    if (matches && last > 0) {
        matches = false;
        const bool childOnly = steps[static_cast<size_t>(last)].childOfPrevious;
        // Trying just the nearest fitting ancestor would not do. For steps A, B, C the closest B
        // above the element may have no A above it while a B further up does, so the search goes
        // on until the earlier steps match too or the root is passed.
        for (const Element* above = element.Parent(); above != nullptr && !matches; above = above->Parent()) {
            matches = MatchesFrom(steps, last - 1, *above, failed);
            // A child step accepts the direct parent and nothing higher, so the loop ends after
            // one try.
            if (childOnly) {
                break;
            }
        }
    }
    // Successes need no record, since a match ends the search at each level above it.
    if (!matches) {
        failed.insert({last, &element});
    }
    return matches;
}

// A rule that applies to the element, with the rank of its sheet. It points into the sheet's own
// rule list, so it must not outlive the Compute call that made it.
struct Matched {
    const StyleRule* rule;
    int sheetRank;  // outer sheets rank lower
};

// Whether at least one of the names was written as an inline property. Several names are passed
// where a shorthand also sets the field.
bool Counts(const std::vector<std::string>& written, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::find(written.begin(), written.end(), name) != written.end()) {
            return true;
        }
    }
    return false;
}

// Copies an inline value if it was written or differs from the default. Otherwise the value from
// the sheets stays.
template <typename T>
void Take(const T& inlineValue, const T& defaultValue, bool written, T& resolved) {
    if (written || !(inlineValue == defaultValue)) {
        resolved = inlineValue;
    }
}

}  // namespace

// A rule without steps matches nothing, and that check must come first because the last index
// would be -1. The set of failures starts empty for each rule, since its keys hold a step index
// but not the rule it belongs to.
bool StyleCascade::Matches(const StyleRule& rule, const Element& element) {
    std::set<std::pair<int, const Element*>> failed;
    return !rule.steps.empty() &&
           MatchesFrom(rule.steps, static_cast<int>(rule.steps.size()) - 1, element, failed);
}

Style StyleCascade::Compute(const Element& element) {
    std::vector<const Element*> chain;  // root first
    for (const Element* e = &element; e != nullptr; e = e->Parent()) {
        chain.insert(chain.begin(), e);
    }
    std::vector<Matched> matched;
    // The theme gets rank -1, so at equal specificity the sheets on elements override it. An
    // element outside a panel has no theme to read.
    if (const Panel* panel = element.GetPanel(); panel != nullptr && panel->ThemeStyleSheet() != nullptr) {
        for (const StyleRule& rule : panel->ThemeStyleSheet()->Rules()) {
            if (Matches(rule, element)) {
                matched.push_back({&rule, -1});
            }
        }
    }
    // The rank counts sheets, not elements: two sheets on the root get 0 and 1, and one on its
    // child gets 2.
    int rank = 0;
    for (const Element* holder : chain) {
        for (const auto& sheet : holder->StyleSheets()) {
            for (const StyleRule& rule : sheet->Rules()) {
                if (Matches(rule, element)) {
                    matched.push_back({&rule, rank});
                }
            }
            ++rank;
        }
    }
    // With no rules, laying the inline style over the defaults would give back the inline style,
    // so it is returned directly.
    if (matched.empty()) {
        return element.GetStyle();
    }
    // Weakest first, as later declarations overwrite earlier ones. Specificity is compared before
    // rank, so a more specific rule on an outer sheet beats a less specific one on an inner sheet.
    // Rule order decides only within equal rank.
    std::stable_sort(matched.begin(), matched.end(), [](const Matched& a, const Matched& b) {
        return std::tie(a.rule->specificity, a.sheetRank, a.rule->order) <
               std::tie(b.rule->specificity, b.sheetRank, b.rule->order);
    });
    Style resolved;
    for (const Matched& m : matched) {
        for (const auto& [property, value] : m.rule->declarations) {
            StyleParser::ApplyProperty(resolved, property, value);  // checked when the sheet loaded
        }
    }
    OverlayInline(element.GetStyle(), element.WrittenStyleProperties(), resolved);
    return resolved;
}

// Each field of Style needs its own line here. A field left out would lose its inline value as
// soon as one rule matches the element. For example, if a sheet sets opacity to 0.5 and the inline
// value is the default 1, the result is 0.5 unless "opacity" was written inline.
void StyleCascade::OverlayInline(const Style& in, const std::vector<std::string>& w, Style& out) {
    const Style d;
    Take(in.display, d.display, Counts(w, {"display"}), out.display);
    Take(in.position, d.position, Counts(w, {"position"}), out.position);
    Take(in.flexDirection, d.flexDirection, Counts(w, {"flex-direction"}), out.flexDirection);
    Take(in.justifyContent, d.justifyContent, Counts(w, {"justify-content"}), out.justifyContent);
    Take(in.alignItems, d.alignItems, Counts(w, {"align-items"}), out.alignItems);
    Take(in.flexGrow, d.flexGrow, Counts(w, {"flex-grow"}), out.flexGrow);
    Take(in.flexShrink, d.flexShrink, Counts(w, {"flex-shrink"}), out.flexShrink);
    Take(in.left, d.left, Counts(w, {"left"}), out.left);
    Take(in.top, d.top, Counts(w, {"top"}), out.top);
    Take(in.right, d.right, Counts(w, {"right"}), out.right);
    Take(in.bottom, d.bottom, Counts(w, {"bottom"}), out.bottom);
    Take(in.width, d.width, Counts(w, {"width"}), out.width);
    Take(in.height, d.height, Counts(w, {"height"}), out.height);
    // Sides are judged one by one. With a sheet margin of 4 all round and an inline left margin of
    // 8 set by code, the result is 8 on the left and 4 elsewhere. Writing "margin" makes all four
    // inline sides count.
    Take(in.margin.left, d.margin.left, Counts(w, {"margin", "margin-left"}), out.margin.left);
    Take(in.margin.top, d.margin.top, Counts(w, {"margin", "margin-top"}), out.margin.top);
    Take(in.margin.right, d.margin.right, Counts(w, {"margin", "margin-right"}), out.margin.right);
    Take(in.margin.bottom, d.margin.bottom, Counts(w, {"margin", "margin-bottom"}), out.margin.bottom);
    Take(in.padding.left, d.padding.left, Counts(w, {"padding", "padding-left"}), out.padding.left);
    Take(in.padding.top, d.padding.top, Counts(w, {"padding", "padding-top"}), out.padding.top);
    Take(in.padding.right, d.padding.right, Counts(w, {"padding", "padding-right"}), out.padding.right);
    Take(in.padding.bottom, d.padding.bottom, Counts(w, {"padding", "padding-bottom"}), out.padding.bottom);
    Take(in.opacity, d.opacity, Counts(w, {"opacity"}), out.opacity);
    // Taken as a pair: an inline translate that differs in x alone also replaces the sheet's y.
    Take(in.translate, d.translate, Counts(w, {"translate"}), out.translate);
    Take(in.scale, d.scale, Counts(w, {"scale"}), out.scale);
    Take(in.rotate, d.rotate, Counts(w, {"rotate"}), out.rotate);
    Take(in.backgroundImage, d.backgroundImage, Counts(w, {"background-image"}), out.backgroundImage);
    Take(in.backgroundScaleMode, d.backgroundScaleMode, Counts(w, {"background-scale-mode"}),
         out.backgroundScaleMode);
    Take(in.backgroundTint, d.backgroundTint, Counts(w, {"background-tint"}), out.backgroundTint);
    // The slice margins have no shorthand property, so each side answers to its own name alone.
    Take(in.sliceMargins.left, d.sliceMargins.left, Counts(w, {"slice-left"}), out.sliceMargins.left);
    Take(in.sliceMargins.top, d.sliceMargins.top, Counts(w, {"slice-top"}), out.sliceMargins.top);
    Take(in.sliceMargins.right, d.sliceMargins.right, Counts(w, {"slice-right"}), out.sliceMargins.right);
    Take(in.sliceMargins.bottom, d.sliceMargins.bottom, Counts(w, {"slice-bottom"}), out.sliceMargins.bottom);
    Take(in.sliceScale, d.sliceScale, Counts(w, {"slice-scale"}), out.sliceScale);
    Take(in.font, d.font, Counts(w, {"font"}), out.font);
    Take(in.fontSize, d.fontSize, Counts(w, {"font-size"}), out.fontSize);
    Take(in.color, d.color, Counts(w, {"color"}), out.color);
    Take(in.whiteSpace, d.whiteSpace, Counts(w, {"white-space"}), out.whiteSpace);
}

}  // namespace Platform::UI::Document
