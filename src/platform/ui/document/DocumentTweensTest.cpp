/*
 * Plays element tweens through a manager in fixed steps and checks both the styles they produce
 * and how they end. The first test runs a sequence against a competing style sheet; the second
 * destroys one element mid-tween and kills the tweens of another.
 */
#include "platform/ui/document/DocumentTweens.h"

#include <gtest/gtest.h>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleSheetLibrary.h"

namespace Platform::UI::Document {
namespace {

TEST(DocumentTweens, RevealFadesAndScalesAnElementOverItsStyleSheet) {
    Panel panel;
    StyleSheetLibrary sheets;
    const StyleSheet::Result sheet = sheets.Register("Popup", ".reveal { opacity: 0.3; scale: 0.5; }");
    ASSERT_TRUE(sheet.Ok()) << sheet.error;
    panel.Root().AddStyleSheet(sheet.sheet);
    Element* reveal = panel.Root().AddNew<Element>();
    reveal->AddToClassList("reveal");
    // Gives opacity an inline start of 0, while scale is left to the sheet, so the two tweens
    // start from different sources.
    ASSERT_FALSE(reveal->SetStyleProperty("opacity", "0").has_value());

    Tween::TweenManager manager;
    auto fade = DocumentTweens::Opacity(*reveal, 1.0f, 1.0f);
    auto grow = DocumentTweens::Scale(*reveal, {1.0f, 1.0f}, 1.0f);
    auto lift = DocumentTweens::Translate(*reveal, {0.0f, -20.0f}, 0.5f);
    for (const auto& tween : {fade, grow, lift}) {
        // Linear easing makes the halfway values plain averages of start and end.
        tween->SetEase(Tween::Ease::Linear);
    }
    Tween::SequencePtr sequence = manager.NewSequence();
    // Fade and grow share the first second; lift starts at 0.5 and lasts 0.5, so all three end
    // together at 1.0.
    sequence->Append(fade).Join(grow).Insert(0.5f, lift);

    manager.Step(0.5f, 0.5f);
    panel.Layout();
    // Halfway from 0 to 1 is 0.5, where a start at 0.3 would give 0.65. Scale goes from 0.5 to 1,
    // so it stands at 0.75.
    EXPECT_NEAR(reveal->ResolvedStyle().opacity, 0.5f, 1e-4f);   // from the inline 0, not the sheet's 0.3
    EXPECT_NEAR(reveal->ResolvedStyle().scale.x, 0.75f, 1e-4f);  // from the sheet's 0.5
    manager.Step(0.5f, 0.5f);
    panel.Layout();
    EXPECT_FALSE(sequence->IsActive());
    // The end values equal the defaults, yet they count over the sheet.
    EXPECT_FLOAT_EQ(reveal->ResolvedStyle().opacity, 1.0f);
    EXPECT_FLOAT_EQ(reveal->ResolvedStyle().scale.x, 1.0f);
    EXPECT_FLOAT_EQ(reveal->ResolvedStyle().translate.y, -20.0f);
}

TEST(DocumentTweens, ADestroyedOrKilledElementTweenStopsWithoutWriting) {
    Panel panel;
    Tween::TweenManager manager;
    Element* gone = panel.Root().AddNew<Element>();
    Element* kept = panel.Root().AddNew<Element>();
    int goneKills = 0;
    auto goneFade = manager.Play(DocumentTweens::Opacity(*gone, 0.0f, 1.0f));
    goneFade->OnKill([&goneKills] { ++goneKills; });
    auto keptFade = manager.Play(DocumentTweens::Opacity(*kept, 0.0f, 1.0f));
    // A quarter of the way in, both fades are running when one element goes away.
    manager.Step(0.25f, 0.25f);

    panel.Root().Remove(gone);
    manager.KillAll(true);  // completing would write to the destroyed element
    // The tween of the removed element ends without completing, though its kill callback still
    // runs, exactly once. The other one completes and writes its end value of 0.
    EXPECT_FALSE(goneFade->IsActive());
    EXPECT_FALSE(goneFade->IsComplete());
    EXPECT_EQ(goneKills, 1);
    EXPECT_TRUE(keptFade->IsComplete());
    EXPECT_FLOAT_EQ(kept->GetStyle().opacity, 0.0f);

    auto again = manager.Play(DocumentTweens::Translate(*kept, {5.0f, 0.0f}, 1.0f));
    // The count is 1 because the earlier fade on this element is already over and only the
    // translate is left to kill.
    EXPECT_EQ(manager.KillTarget(kept), 1);
    EXPECT_FALSE(again->IsActive());
}

}  // namespace
}  // namespace Platform::UI::Document
