#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/maps/MapDocument.h"

namespace HN::UI::Screens {

// The decisions of the order-rule editor: how a stored rate shows as a whole
// percent and back, which rows a document's rules give, and which item ids
// may name an icon resource. Pure.
class OrderRuleEditorRules {
public:
    using Rule = Hobnook::Gameplay::Maps::MapDocument::MapDeliverRule;

    // The map reader keeps this many rules; more would be lost on reload.
    static constexpr int MaxRows = Hobnook::Gameplay::Maps::MapDocument::MaxDeliverRules;
    static constexpr const char* DefaultItemId = "meat_burger_complete";
    static constexpr float DefaultRate = 0.7f;
    static constexpr float AddedRate = 0.5f;
    static constexpr float UnsetRate = 0.5f;
    static constexpr float RowHeight = 136.0f;
    static constexpr int VisibleRows = 3;
    static constexpr const char* IconFolder = "Textures/BakedIcons/";

    // round(clamp(rate, 0, 1) * 100), a half going to the even percent.
    static int PercentFromRate(float rate);
    // percent / 100; 0 % stands for the default rate 0.5, never 0.
    static float RateFromPercent(int percent);

    // Ordinal comparison ignoring ASCII case.
    static bool SameIdIgnoringCase(std::string_view a, std::string_view b);
    // Whether a row for itemId may join rows: not empty, no row equal to it
    // ignoring case, and fewer than MaxRows rows.
    static bool MayAddRow(const std::vector<std::string>& rowIds, std::string_view itemId);

    // The content height for that many rows: one to three rows high.
    static float ListHeight(int rowCount);

    // The icon resource of an item id, or empty when the id could leave the
    // icon folder ("/", "\", "..", a drive or absolute form) or is empty.
    static std::string IconPathFor(std::string_view itemId);

    // The rule list the rows write back (rows as id and percent).
    struct RowValue {
        std::string itemId;
        int percent = 0;

        bool operator==(const RowValue&) const = default;
    };
    static std::vector<Rule> RulesFromRows(const std::vector<RowValue>& rows);
    // Whether closing writes the rows back: the creator changed a row, or the
    // rows do not stand for the document's rules one to one (a default row,
    // a duplicate or an empty id dropped). Otherwise nothing is written and
    // the document stays clean, its rates exactly as stored.
    static bool ShouldWrite(const std::vector<RowValue>& openingRows, const std::vector<RowValue>& closingRows,
                            int documentRuleCount);
};

}  // namespace HN::UI::Screens
