/*
 * Checks that a view moved under another element returns as the root's only child with its own
 * subtree intact, and that a view already in place, the root itself or a parentless view changes
 * nothing.
 */
#include "ui/toolkit/ToolkitViewReattach.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/document/Element.h"

namespace HN::UI {
namespace {

using Platform::UI::Document::Element;

TEST(ToolkitViewReattachTest, AViewMovedUnderAnotherElementComesBackAsTheRootsOnlyChild) {
    Element root;
    Element* view = root.AddNew<Element>();
    view->AddNew<Element>()->SetName("inside");
    auto wrapper = std::make_unique<Element>();
    Element* wrapperRaw = wrapper.get();
    // RemoveFromHierarchy hands over ownership, so the raw view pointer stays valid while the view
    // moves into the wrapper.
    wrapperRaw->Add(view->RemoveFromHierarchy());
    root.Add(std::move(wrapper));
    // An unrelated second child shows that the root is emptied, not just relieved of the wrapper.
    root.AddNew<Element>();
    ASSERT_EQ(view->Parent(), wrapperRaw);

    EXPECT_TRUE(ToolkitViewReattach::Reattach(root, *view));
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.ChildAt(0), view);
    EXPECT_EQ(view->Parent(), &root);
    EXPECT_NE(view->Q("inside"), nullptr) << "the view keeps its own tree";
}

TEST(ToolkitViewReattachTest, AViewInPlaceTheRootItselfOrADetachedViewIsLeftAlone) {
    Element root;
    Element* view = root.AddNew<Element>();
    root.AddNew<Element>();
    EXPECT_FALSE(ToolkitViewReattach::Reattach(root, *view));
    EXPECT_EQ(root.ChildCount(), 2) << "nothing cleared while the view sits under the root";
    EXPECT_FALSE(ToolkitViewReattach::Reattach(root, root));

    // On the stack and without a parent, this element has no owner to take it from.
    Element detached;
    EXPECT_FALSE(ToolkitViewReattach::Reattach(root, detached));
    EXPECT_EQ(root.ChildCount(), 2);
}

}  // namespace
}  // namespace HN::UI
