/*
 * Exercises TemplateLibrary from template text to live elements. A template is registered as text,
 * or read from a resource folder, then instantiated under the root of a Panel, and the resulting
 * tree is queried by name, class and type. Failure cases look for a fragment of the error text or
 * just for an error. The fixture gives each test its own library, panel and log capture, so
 * registered paths do not carry over.
 */
#include "platform/ui/document/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TestFolder.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/Slider.h"
#include "platform/ui/document/TemplateParser.h"
#include "platform/ui/document/TextField.h"

namespace Platform::UI::Document {
namespace {

// Being a raw string, \" reaches the parser as backslash and quote, which it turns into a plain
// quote. The text also covers a comment line, a blank line between siblings, and a step back from
// indent 4 to 2, which closes Buttons and makes NameField a child of Menu.
const char* const MainMenu = R"(# the main menu
Element name="Menu" class="screen dark" style="padding: 10px"
  Label name="Title" class="title" text="Hobnook \"Kitchen\""
  Element name="Buttons" class="row" style="flex-direction: row; height: 60px"
    Button name="StartButton" class="primary big" text="Start" style="flex-grow: 1"
    Button name="QuitButton" class="big" text="Quit" style="flex-grow: 1"

  TextField name="NameField" max-length="12" password="true" placeholder="Name" keyboard-type="number-pad"
  SliderInt name="Volume" low-value="0" high-value="10" value="7"
)";

class TemplateLibraryTest : public ::testing::Test {
protected:
    Engine::LogCapture log;
    TemplateLibrary library;
    Panel panel;
};

TEST_F(TemplateLibraryTest, InstantiatesNamesClassesAndAttributes) {
    ASSERT_FALSE(library.Register("UI/Templates/MainMenu", MainMenu).has_value());
    const TemplateLibrary::Instance instance = library.Instantiate("UI/Templates/MainMenu", panel.Root());
    ASSERT_TRUE(instance.Ok()) << instance.error;
    ASSERT_EQ(instance.roots.size(), 1u);
    Element& menu = *instance.Root();
    EXPECT_EQ(menu.Name(), "Menu");
    EXPECT_TRUE(menu.ClassListContains("screen"));
    EXPECT_TRUE(menu.ClassListContains("dark"));
    EXPECT_FLOAT_EQ(menu.GetStyle().padding.left, 10.0f);

    auto* title = menu.Q<Label>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Hobnook \"Kitchen\"");
    EXPECT_EQ(menu.QueryByClass("big").size(), 2u);
    // A lookup by class alone must reach the same element as the lookup by name.
    EXPECT_EQ(menu.Q<Button>({}, "primary"), menu.Q<Button>("StartButton"));
    auto* name = menu.Q<TextField>("NameField");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->MaxLength(), 12);
    EXPECT_TRUE(name->IsPassword());
    EXPECT_EQ(name->GetKeyboardType(), KeyboardType::NumberPad);
    auto* volume = menu.Q<Slider>("Volume");
    ASSERT_NE(volume, nullptr);
    // The template says SliderInt; the element is found as a Slider that holds whole numbers.
    EXPECT_TRUE(volume->WholeNumbers());
    EXPECT_EQ(volume->IntValue(), 7);

    // Two instances are independent copies.
    const TemplateLibrary::Instance second = library.Instantiate("UI/Templates/MainMenu", panel.Root());
    ASSERT_TRUE(second.Ok());
    EXPECT_NE(second.Root(), instance.Root());
    EXPECT_EQ(panel.Root().ChildCount(), 2);
}

TEST_F(TemplateLibraryTest, ClickOnANamedButtonRaisesItsHandler) {
    ASSERT_FALSE(library.Register("Menu", MainMenu).has_value());
    ASSERT_TRUE(library.Instantiate("Menu", panel.Root()).Ok());
    int starts = 0;
    int quits = 0;
    panel.Root().Q<Button>("StartButton")->Clicked.Subscribe([&starts] { ++starts; });
    panel.Root().Q<Button>("QuitButton")->Clicked.Subscribe([&quits] { ++quits; });

    panel.Click(*panel.Root().Q("StartButton"));

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(TemplateLibraryTest, MalformedTemplatesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a fragment of the expected error, so the wording around it may change. In the
    // indent case the lines stand at 0, 4 and 2: 2 is less than 4, but no open element stands at
    // 2. In the last case the value ends at its second quote, and the third follows with no space
    // between.
    const Case cases[] = {
        {"Element name=\"A\"\n  Wobble name=\"B\"", "line 2: unknown element type 'Wobble'"},
        {"Button name=\"A\" colour=\"red\"", "unknown attribute 'colour' on Button"},
        {"Button name=\"A\" name=\"B\"", "attribute 'name' given twice"},
        {"Button name=\"A", "not closed"},
        {"Button name=A", "double quotes"},
        {"Button text=\"a\\q\"", "unknown escape"},
        {"  Button", "must not be indented"},
        {"Element\n    Label\n  Label", "line 3: indent matches no enclosing element"},
        {"Element\n\tLabel", "tabs"},
        {"button", "element type"},
        {"Element style=\"width: wide\"", "style width does not take 'wide'"},
        {"Element style=\"colour: #fff\"", "unknown style property 'colour'"},
        {"Element style=\"opacity: nan\"", "style opacity does not take 'nan'"},
        {"Element enabled=\"yes\"", "enabled must be true or false"},
        {"TextField max-length=\"12x\"", "max-length must be a whole number"},
        {"Label text=\"a\"\"", "separated by spaces"},
    };
    // The path Bad is reused, and the child count is compared with 0 after each case, so an
    // element left behind by a refusal fails the case that left it.
    for (const Case& c : cases) {
        const std::optional<std::string> error = library.Register("Bad", c.text);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_NE(error->find(c.reason), std::string::npos) << c.text << " gave: " << *error;
        const TemplateLibrary::Instance instance = library.Instantiate("Bad", panel.Root());
        EXPECT_FALSE(instance.Ok()) << c.text;
        EXPECT_EQ(panel.Root().ChildCount(), 0) << c.text;
    }
    EXPECT_TRUE(log.Contains("document template refused", Engine::LogLevel::Warning));
}

TEST_F(TemplateLibraryTest, RefusesOverDeepAndOversizedTemplates) {
    std::string deep;
    // The loop includes MaxDepth itself: with a limit of 32 it writes 33 nested lines at indents 0
    // to 64, one level too many.
    for (int i = 0; i <= TemplateParser::MaxDepth; ++i) {
        deep += std::string(static_cast<size_t>(i) * 2, ' ') + "Element\n";
    }
    std::optional<std::string> error = library.Register("Deep", deep);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("nested deeper"), std::string::npos) << *error;

    // One byte over the limit. The text would otherwise read as a single comment line, so it is
    // the size check that refuses it.
    const std::string huge(TemplateParser::MaxTextBytes + 1, '#');
    error = library.Register("Huge", huge);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("larger than"), std::string::npos) << *error;

    // The length 8 keeps the NUL after the seven letters; without it the string would end at
    // Element, a valid template.
    error = library.Register("Nul", std::string("Element\0", 8));
    ASSERT_TRUE(error.has_value());
}

TEST_F(TemplateLibraryTest, ScreenTypesCanBeRegistered) {
    class LevelItem : public Button {
    public:
        std::string TypeName() const override { return "LevelItem"; }
    };
    // The type is registered first because Register checks type names and refuses unknown ones.
    library.RegisterType("LevelItem", [] { return std::make_unique<LevelItem>(); });
    ASSERT_FALSE(library.Register("Levels", "Element\n  LevelItem name=\"L1\" text=\"1-1\"").has_value());
    ASSERT_TRUE(library.Instantiate("Levels", panel.Root()).Ok());
    // The one element is found under its own class and under its base class Button.
    EXPECT_NE(panel.Root().Q<LevelItem>("L1"), nullptr);
    EXPECT_EQ(panel.Root().Q<Button>("L1")->Text(), "1-1");
}

TEST_F(TemplateLibraryTest, LoadsTemplateFilesFromTheResourceFolder) {
    Engine::TestFolder folder;
    const std::filesystem::path dir = std::filesystem::path(folder.Path()) / "UI" / "Templates";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the store reads it.
    std::ofstream(dir / "Popup.txt") << "Element name=\"Popup\"\n  Button name=\"OkButton\" text=\"OK\"\n";
    Engine::ResourceStore store(folder.Path());
    // The library keeps a plain pointer to the store, so the store is declared first and outlives
    // it.
    TemplateLibrary fromFiles(&store);

    const TemplateLibrary::Instance instance = fromFiles.Instantiate("UI/Templates/Popup", panel.Root());
    ASSERT_TRUE(instance.Ok()) << instance.error;
    EXPECT_NE(panel.Root().Q<Button>("OkButton"), nullptr);

    const TemplateLibrary::Instance missing = fromFiles.Instantiate("UI/Templates/Nothing", panel.Root());
    EXPECT_NE(missing.error.find("no such template"), std::string::npos);
    // Only the failure is asserted for a path that climbs out of the folder, not its wording.
    const TemplateLibrary::Instance escaping = fromFiles.Instantiate("../Popup", panel.Root());
    EXPECT_FALSE(escaping.Ok());
}

}  // namespace
}  // namespace Platform::UI::Document
