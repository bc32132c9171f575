/*
 * Checks sheets from text to resolved style: which rule wins, what hiding does to layout and
 * picking, which texts are refused, and how files are found. The fixture builds one small menu
 * with one sheet attached, and its tests change classes, inline values or sheets and then read the
 * elements back. Resolved sizes are read after a Layout call, while IsDisplayed is also checked
 * straight after a change. The last two tests build their own panel, one for a deep tree and one
 * for files on disk.
 */
#include "platform/ui/document/StyleSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TestFolder.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleCascade.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"

namespace Platform::UI::Document {
namespace {

// Title and Hint share the class "title", but only Title sits directly under a "bar", so the same
// tree shows a child rule matching and not matching.
const char* const Screen = R"(Element name="Menu" class="screen"
  Element name="Header" class="bar"
    Label name="Title" class="title" text="Hobnook"
  Element name="Body"
    Label name="Hint" class="title" text="Tap to start"
    Button name="StartButton" class="primary" text="Start"
  Element name="Dialog" class="dialog hidden"
)";

// The overlaps are deliberate: Button weighs 1, Button.primary 101 and #StartButton 10000, while
// .title weighs 100 and .bar > .title 200. The two Button.primary rules tie, so only their order
// tells them apart.
const char* const Sheet = R"(/* the menu's look */
.hidden { display: none; }
.title { font-size: 20px; height: 30px; }
.bar > .title { font-size: 40px; }
.screen .bar { height: 100px; }
Button { width: 100px; height: 50px; }
Button.primary { width: 300px; }
#StartButton { height: 80px; }
Button.primary { width: 320px; }
)";

class StyleSheetTest : public ::testing::Test {
protected:
    // The tree must exist before Q can find the menu, and the sheet is attached to the menu, not
    // to the panel's root. Layout comes last so that the tests start with resolved sizes.
    void SetUp() override {
        panel.SetScreenSize({1500.0f, 700.0f});
        ASSERT_FALSE(templates.Register("Menu", Screen).has_value());
        ASSERT_TRUE(templates.Instantiate("Menu", panel.Root()).Ok());
        const StyleSheet::Result sheet = sheets.Register("UI/Menu", Sheet);
        ASSERT_TRUE(sheet.Ok()) << sheet.error;
        menu = panel.Root().Q("Menu");
        menu->AddStyleSheet(sheet.sheet);
        panel.Layout();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::LogCapture log;
    TemplateLibrary templates;
    StyleSheetLibrary sheets;
    Panel panel;
    // Points into the panel's tree, which owns the element.
    Element* menu = nullptr;
};

TEST_F(StyleSheetTest, RulesApplyBySpecificityThenOrderAndInlineStylesWin) {
    struct Case {
        const char* element;
        float width;
        float height;
        float fontSize;
    };
    // Values are picked per property, not per rule: Title takes its font size of 40 from the child
    // rule, but its height of 30 from .title, as the child rule sets none. The width of 1500 is
    // that of the screen, and 14 is the font size where no rule sets one.
    const Case cases[] = {
        {"Header", 1500.0f, 100.0f, 14.0f},     // descendant rule
        {"Title", 1500.0f, 30.0f, 40.0f},       // child rule outranks the plain class
        {"Hint", 1500.0f, 30.0f, 20.0f},        // not a child of a bar
        {"StartButton", 320.0f, 80.0f, 14.0f},  // the later of two equal rules, then the name rule
    };
    for (const Case& c : cases) {
        const Element& e = *menu->Q(c.element);
        EXPECT_FLOAT_EQ(e.ResolvedWidth(), c.width) << c.element;
        EXPECT_FLOAT_EQ(e.ResolvedHeight(), c.height) << c.element;
        EXPECT_FLOAT_EQ(e.ResolvedStyle().fontSize, c.fontSize) << c.element;
    }

    // An inline value beats every rule; so does a default written as a property.
    Element& start = *menu->Q("StartButton");
    start.GetStyle().width = Length{90.0f, LengthUnit::Pixel};
    ASSERT_FALSE(start.SetStyleProperty("height", "auto").has_value());
    panel.Layout();
    EXPECT_FLOAT_EQ(start.ResolvedWidth(), 90.0f);
    // The automatic height depends on the content, so the test only asks that the 80 of the name
    // rule is gone.
    EXPECT_LT(start.ResolvedHeight(), 80.0f);
    EXPECT_FLOAT_EQ(menu->Q("Title")->ResolvedHeight(), 30.0f);

    // Forgotten again, the default no longer counts and the sheet's value is back.
    start.UnmarkStyleWritten("height");
    panel.Layout();
    EXPECT_FLOAT_EQ(start.ResolvedHeight(), 80.0f);
}

TEST_F(StyleSheetTest, TheHiddenClassTakesAnElementOutOfLayoutAndPicking) {
    Element& dialog = *menu->Q("Dialog");
    EXPECT_FALSE(dialog.IsDisplayed());
    EXPECT_FALSE(dialog.HasLayout());

    Element& start = *menu->Q("StartButton");
    // Taken while the button is shown, so that the same point can be picked again once it is
    // hidden.
    const Engine::Vector2 centre = start.WorldBound().Center();
    EXPECT_EQ(panel.Pick(centre), &start);
    start.AddToClassList("hidden");
    EXPECT_FALSE(start.IsDisplayed());  // at once, before the next layout
    panel.Layout();
    EXPECT_NE(panel.Pick(centre), &start);

    start.RemoveFromClassList("hidden");
    dialog.SetStyleProperty("display", "flex");  // shown over its class
    panel.Layout();
    EXPECT_TRUE(start.IsDisplayed());
    EXPECT_TRUE(dialog.IsDisplayed());
    EXPECT_TRUE(dialog.HasLayout());
    // The centre is worked out anew because the dialog now takes part in the layout too.
    EXPECT_EQ(panel.Pick(start.WorldBound().Center()), &start);
}

TEST_F(StyleSheetTest, ThemeRulesSitUnderTheElementsSheets) {
    // The theme's .title weighs 100, the same as the menu's, so only the rank of the sheets can
    // decide between 99 and 20.
    const StyleSheet::Result theme =
        sheets.Register("UI/Theme", ".title { font-size: 99px; color: #ff0000; } .dialog { width: 10px; }");
    ASSERT_TRUE(theme.Ok()) << theme.error;
    panel.SetThemeStyleSheet(theme.sheet);
    menu->AddStyleSheet(sheets.Load("UI/Menu").sheet);  // the same sheet again changes nothing
    EXPECT_EQ(menu->StyleSheets().size(), 1u);
    EXPECT_TRUE(menu->HasStyleSheet("UI/Menu"));
    panel.Layout();
    const Style& hint = menu->Q("Hint")->ResolvedStyle();
    EXPECT_FLOAT_EQ(hint.fontSize, 20.0f);
    // No rule of the menu's sheet sets a colour, so the theme's comes through; six hex digits
    // leave alpha at 1.
    EXPECT_EQ(hint.color, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The theme's .dialog rule sets only a width, so the display value from .hidden still stands.
    EXPECT_FALSE(menu->Q("Dialog")->IsDisplayed());
}

TEST_F(StyleSheetTest, MalformedSheetsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a part of the message, since Register puts the path in front and most cases
    // leave out the line. The third case starts with two line breaks to show that they are
    // counted.
    const Case cases[] = {
        {".a { display: none;", "line 1: rule block is not closed"},
        {".a { b { } }", "not closed"},
        {"\n\n.a { colour: red; }", "line 3: unknown style property 'colour'"},
        {".a { width: wide; }", "style width does not take 'wide'"},
        {".a { width }", "has no ':'"},
        {"Button:hover { width: 1px; }", "pseudo-classes are not supported"},
        {". { width: 1px; }", "a name must follow '.'"},
        {"#a#b { width: 1px; }", "two names"},
        {"> .a { width: 1px; }", "misplaced '>'"},
        {".a > { width: 1px; }", "ends with '>'"},
        {".a, { width: 1px; }", "empty selector"},
        {".a[x] { width: 1px; }", "unexpected '['"},
        {".a { width: 1px; } stray", "text after the last rule"},
        {"/* open", "comment is not closed"},
        {".a { width: 1px; }\x01", "control character"},
    };
    for (const Case& c : cases) {
        // Every case reuses the path "Bad", so each Register replaces the last refusal and the
        // Load below must return the new one.
        const StyleSheet::Result result = sheets.Register("Bad", c.text);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.text << " gave: " << result.error;
        EXPECT_FALSE(sheets.Load("Bad").Ok()) << c.text;
    }
    EXPECT_TRUE(log.Contains("style sheet refused", Engine::LogLevel::Warning));
    // Spaces alone would parse as an empty sheet, so only the size, one byte over the limit, can
    // refuse this text.
    EXPECT_FALSE(sheets.Register("Huge", std::string(StyleSheet::MaxTextBytes + 1, ' ')).Ok());
    std::string many;
    // The <= makes 4097 rules, one too many. At 19 bytes each they take 77843 bytes, well under
    // the size limit, so the rule count is what fails.
    for (int i = 0; i <= StyleSheet::MaxRules; ++i) {
        many += ".r { width: 1px; }\n";
    }
    EXPECT_NE(sheets.Register("Many", many).error.find("rules"), std::string::npos);
}

TEST(StyleCascade, ManyDescendantStepsOverADeepTreeMatchQuickly) {
    std::string selector;
    // Fourteen .a steps leave room for .b and, further down, for .c, which brings the selector to
    // exactly the 16 steps allowed.
    for (int i = 0; i < StyleSheet::MaxSteps - 2; ++i) {
        selector += ".a ";
    }
    const StyleSheet::Result sheet = StyleSheet::Parse("Deep", selector + ".b { width: 7px; }");
    ASSERT_TRUE(sheet.Ok()) << sheet.error;
    Panel panel;
    panel.Root().AddStyleSheet(sheet.sheet);
    Element* leaf = &panel.Root();
    // Each new element goes inside the last one, giving a single chain 200 deep.
    for (int i = 0; i < 200; ++i) {
        leaf = leaf->AddNew<Element>();
        leaf->AddToClassList("a");
    }
    leaf = leaf->AddNew<Element>();
    leaf->AddToClassList("b");
    // Only 14 of the 200 ancestors are needed; one missing .a step would fail
    // after trying every way of choosing them without the memory of failures.
    EXPECT_EQ(StyleCascade::Compute(*leaf).width, (Length{7.0f, LengthUnit::Pixel}));
    // No element carries the class c, so this selector must fail however the .a steps are placed.
    // Had it matched, its specificity of 1600 against 1500 would have made the width 9.
    const StyleSheet::Result deeper = StyleSheet::Parse("Deeper", ".c " + selector + ".b { width: 9px; }");
    ASSERT_TRUE(deeper.Ok()) << deeper.error;
    panel.Root().AddStyleSheet(deeper.sheet);
    EXPECT_EQ(StyleCascade::Compute(*leaf).width, (Length{7.0f, LengthUnit::Pixel}));
}

TEST(StyleSheetLibrary, LoadsSheetsBesideTemplatesOfTheSamePath) {
    Engine::LogCapture log;
    Engine::TestFolder folder;
    const std::filesystem::path dir = std::filesystem::path(folder.Path()) / "UI" / "Lobby";
    std::filesystem::create_directories(dir);
    // The temporary streams close at the end of their statements, so both files are complete
    // before the store reads them.
    std::ofstream(dir / "LobbyScreen.txt") << "Element name=\"Lobby\" class=\"hidden\"\n";
    std::ofstream(dir / "LobbyScreen.style.txt") << ".hidden { display: none; }\n";
    Engine::ResourceStore store(folder.Path());
    TemplateLibrary templates(&store);
    StyleSheetLibrary sheets(&store);
    Panel panel;

    ASSERT_TRUE(templates.Instantiate("UI/Lobby/LobbyScreen", panel.Root()).Ok());
    const StyleSheet::Result sheet = sheets.Load("UI/Lobby/LobbyScreen");
    ASSERT_TRUE(sheet.Ok()) << sheet.error;
    // Compares pointers, so an equal sheet parsed a second time would not pass.
    EXPECT_EQ(sheet.sheet, sheets.Load("UI/Lobby/LobbyScreen").sheet);  // parsed once, shared
    Element& lobby = *panel.Root().Q("Lobby");
    // The class alone hides nothing; the element disappears once the sheet is attached, with no
    // Layout call in between.
    EXPECT_TRUE(lobby.IsDisplayed());
    panel.Root().AddStyleSheet(sheet.sheet);
    EXPECT_FALSE(lobby.IsDisplayed());

    EXPECT_NE(sheets.Load("UI/Lobby/Missing").error.find("no such style sheet"), std::string::npos);
    EXPECT_FALSE(sheets.Load("../LobbyScreen").Ok());
}

}  // namespace
}  // namespace Platform::UI::Document
