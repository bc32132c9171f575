// The cosmetic tabs of the store popup: the skin and accessory cards, their
// names and art, the combined try-on on the 3D preview, and wardrobe mode.

#include <utility>

#include "core/Loc.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "profile/UserData.h"
#include "ui/screens/preview/Character3DPreview.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Config::CharacterCatalog;
using Hobnook::Config::GeneratedAccessoryCatalog;
using Hobnook::Core::Loc;
using Hobnook::Save::UserData;
using Platform::Engine::Handle;
using Platform::Render::Sprite;
using Rules = ShopPopupRules;

namespace {

// Turns the character and accessory catalogs into store cards and shows the chosen combination on
// the 3D preview. Tab builders fill a Product for each entry, and AddProduct either revives its
// cached card or builds a new one. Selecting a card writes into _trySkin, _tryHat or _tryGlasses,
// which RenderTryOn then shows together, so a hat survives a change of skin. _productCache owns
// the products, while _products, _selected and the card callbacks hold plain pointers into it.
// Wardrobe mode runs the same builders but keeps only what the player owns.
constexpr const char* SelectedClass = "selected";
// Padding around the model. 0.65 applies when SelectProduct attaches the preview and after
// ClearTryOn; RenderTryOn then replaces it with 0.85 for the full body or 1.15 for the head
// closeup.
constexpr float SelectFramePad = 0.65f;
constexpr float RenderFramePad = 0.85f;
constexpr float CloseupFramePad = 1.15f;
// Stands in for the worn skin when nobody is signed in or the player has no skin set.
constexpr const char* DefaultOutfit = "duck.default";

// The source path a document image shows a kit sprite by.
std::string SpriteSource(const std::shared_ptr<Sprite>& sprite, const std::string& path) {
    // A sprite that failed to load gives an empty source, so the image is never pointed at art
    // that is not there.
    return sprite != nullptr ? "UI/" + path : std::string();
}

// Gives null for a missing catalog or an empty id. Callers compare the returned pointers, so two
// ids that resolve to the same definition count as the same skin.
const CharacterCatalog::SkinDef* FindSkin(const std::string& fullSkinId) {
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    if (catalog == nullptr || fullSkinId.empty()) {
        return nullptr;
    }
    return catalog->GetSkinBySingleId(fullSkinId);
}

// The variant of the accessory the player wears in category, empty for none
// or one the catalog does not hold.
std::string EquippedVariant(const std::shared_ptr<UserData>& user, const char* category) {
    if (user == nullptr) {
        return {};
    }
    // The player's data names the accessory by full id, such as hats.01-chef-white, while the
    // try-on fields hold variants. Converting here lets the two be compared directly.
    const GeneratedAccessoryCatalog::Item* item = GeneratedAccessoryCatalog::Find(user->EquippedAccessory(category));
    return item != nullptr ? item->Variant() : std::string();
}

std::string PlayerSkinId(const std::shared_ptr<UserData>& user) {
    return user != nullptr && !user->Skin().empty() ? user->Skin() : std::string(DefaultOutfit);
}

}  // namespace

// ---- cards ----

Doc::Button* ShopPopup::PriceButton(Doc::Element* parent, std::function<void()> action, Doc::Label** label,
                                    Doc::Image** icon) {
    // The parent owns the new button. The label and icon pointers handed back are borrowed, and a
    // caller that does not need one may pass null; an empty action leaves the button without a
    // handler.
    auto* button = parent->AddNew<Doc::Button>();
    button->SetName("BuyOrEquip");
    button->AddToClassList("price-button");
    if (action) {
        button->Clicked.Subscribe(std::move(action));
    }
    auto* currency = button->AddNew<Doc::Image>();
    currency->AddToClassList("currency-icon");
    currency->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    // The icon and the text ignore the pointer, so a press on either of them lands on the button.
    currency->SetPickingMode(Doc::PickingMode::Ignore);
    auto* text = button->AddNew<Doc::Label>();
    text->SetPickingMode(Doc::PickingMode::Ignore);
    if (label != nullptr) {
        *label = text;
    }
    if (icon != nullptr) {
        *icon = currency;
    }
    return button;
}

void ShopPopup::Filter(const std::string& label, bool selected, std::function<void()> action) {
    if (_filters == nullptr) {
        return;
    }
    auto* button = _filters->AddNew<Doc::Button>();
    // The name uses the label as passed in, so "Duck" gives "Filter-Duck", the name the UI tests
    // click.
    button->SetName("Filter-" + label);
    button->AddToClassList("filter");
    button->EnableInClassList(SelectedClass, selected);
    Bind(button, label);
    button->Clicked.Subscribe(std::move(action));
}

// Without a signed-in player nothing counts as owned, so the wardrobe lists no cards.
bool ShopPopup::OwnsForWardrobe(const std::string& id) const {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    return user != nullptr && user->IsHavingThisItem(id);
}

// Takes ownership of the product. It ends in the cache if its id is new; otherwise its catalog
// data moves into the cached entry and the rest is discarded on return.
void ShopPopup::AddProduct(std::unique_ptr<Product> product) {
    if (_wardrobe && !OwnsForWardrobe(product->Id)) {
        return;
    }
    if (const auto cached = _productCache.find(product->Id); cached != _productCache.end()) {
        // A cached card keeps its art and buttons; what the catalogs say now wins.
        Product& kept = *cached->second;
        kept.Skin = std::move(product->Skin);
        kept.Accessory = std::move(product->Accessory);
        kept.Name = std::move(product->Name);
        kept.Animal = std::move(product->Animal);
        // A card taken out of the grid is held in parked. Moving it back shows the same element
        // again, with its handlers and the pointers stored in the product still valid.
        if (kept.parked != nullptr) {
            _grid->Add(std::move(kept.parked));
        }
        if (kept.NameLabel != nullptr) {
            kept.NameLabel->SetText(Loc::Tr(kept.Name));
        }
        _products.push_back(&kept);
        return;
    }
    // The reference is taken before the unique_ptr moves into the cache. Moving the pointer does
    // not move the Product, so the reference, the entry in _products and the card's callbacks all
    // stay valid.
    Product& added = *product;
    _grid->Add(std::unique_ptr<Doc::Element>(BuildCard(added)));
    _products.push_back(&added);
    _productCache.emplace(added.Id, std::move(product));
}

// Returns an element the caller must take over, which AddProduct does by wrapping it at once. The
// product must stay at its address for as long as the card can be pressed, because both buttons
// capture a pointer to it.
Doc::Element* ShopPopup::BuildCard(Product& product) {
    auto card = std::make_unique<Doc::Element>();
    card->SetName("Product-" + product.Id);
    card->AddToClassList("product");
    Product* target = &product;
    auto* inspect = card->AddNew<Doc::Button>();
    inspect->SetName("Inspect");
    inspect->AddToClassList("product-art-button");
    inspect->Clicked.Subscribe(OnLiveSelect(target));
    auto* art = inspect->AddNew<Doc::Image>();
    art->SetName("Art");
    art->AddToClassList("product-art");
    art->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    // Lets presses on the picture reach the Inspect button around it.
    art->SetPickingMode(Doc::PickingMode::Ignore);
    art->SetSource(product.IconSource);
    product.NameLabel = card->AddNew<Doc::Label>();
    product.NameLabel->AddToClassList("product-name");
    product.NameLabel->SetPickingMode(Doc::PickingMode::Ignore);
    product.NameLabel->SetText(Loc::Tr(product.Name));
    // The card's button acts on the card it belongs to, which it selects first.
    product.Action = PriceButton(card.get(), OnLive([target](ShopPopup& shop) {
                                     shop.SelectProduct(target);
                                     shop.Act(target);
                                 }),
                                 &product.Price, &product.PriceIcon);
    // Recorded before ownership is released, so SelectProduct can later toggle the selected class
    // on this card.
    product.Card = card.get();
    return card.release();
}

// The popup is reached through a handle and checked at click time, so a click after it has gone
// does nothing. The product pointer has no such check and relies on the cache keeping the entry.
std::function<void()> ShopPopup::OnLiveSelect(Product* product) {
    Handle<ShopPopup> self(this);
    return [self, product] {
        if (ShopPopup* live = self.Get()) {
            live->SelectProduct(product);
        }
    };
}

// Looks up the framed art for an id, so duck.chef loads "duck.chef-framed" from the thumbnail
// folder. Hits and misses both stay cached until ClearCaches, which means art that becomes
// available later is not picked up before then.
ShopPopup::CardArt ShopPopup::Thumbnail(const std::string& id) {
    if (const auto cached = _thumbnailCache.find(id); cached != _thumbnailCache.end()) {
        return cached->second;
    }
    const std::string path = ThumbnailFolder + id + "-framed";
    CardArt art{HNUIAssets::LoadSprite(path), {}};
    art.source = SpriteSource(art.sprite, path);
    _thumbnailCache.emplace(id, art);  // a miss is remembered too
    return art;
}

// Prefers the framed thumbnail and falls back to the item's own icon. Only the thumbnail lookup is
// cached here; the fallback is requested again on each call.
ShopPopup::CardArt ShopPopup::AccessoryIcon(const AccessoryItem& item) {
    if (CardArt thumbnail = Thumbnail(item.id); thumbnail.sprite != nullptr) {
        return thumbnail;
    }
    CardArt icon{HNUIAssets::LoadSprite(item.IconPath()), {}};
    icon.source = SpriteSource(icon.sprite, item.IconPath());
    return icon;
}

namespace {

// A catalog icon has no kit path; the card names it by the sprite's own name.
ShopPopup::CardArt CatalogArt(const std::shared_ptr<Sprite>& sprite) {
    return {sprite, sprite != nullptr ? sprite->Name() : std::string()};
}

// Sets sprite and source together so they cannot disagree. The builders read a null Icon as "no
// art yet" and then try the next source.
void SetArt(ShopPopup::Product& product, const ShopPopup::CardArt& art) {
    product.Icon = art.sprite;
    product.IconSource = art.source;
}

}  // namespace

// ---- tab builders ----

void ShopPopup::BuildSkins() {
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    if (catalog == nullptr) {
        return;
    }
    // An empty filter means every character, so "All" is the marked button until one is chosen.
    Filter("All", _animalFilter.empty(), OnLive([](ShopPopup& shop) { shop.SetAnimalFilter(""); }));
    for (const CharacterCatalog::CharacterDef& character : catalog->Characters()) {
        // Characters withdrawn from the store are hidden there but kept in the wardrobe, so a
        // player can still reach skins already owned.
        if (character.storeRemove && !_wardrobe) {
            continue;
        }
        const std::string id = character.characterId;
        Filter(character.displayName, _animalFilter == id, OnLive([id](ShopPopup& shop) { shop.SetAnimalFilter(id); }));
    }
    // Generated skins of every character first, then the classic ones.
    for (const bool generatedPass : {true, false}) {
        for (const CharacterCatalog::CharacterDef& character : catalog->Characters()) {
            if ((character.storeRemove && !_wardrobe) ||
                (!_animalFilter.empty() && character.characterId != _animalFilter)) {
                continue;
            }
            for (const CharacterCatalog::SkinDef& skin : character.skins) {
                // Searching backwards from position 0 matches only at the start, so this is a
                // prefix test. Each skin passes it in exactly one of the two rounds and is
                // therefore added once.
                const bool generated = skin.skinId.rfind(Rules::TripoPrefix, 0) == 0;
                if (generated != generatedPass || (skin.storeRemove && !_wardrobe)) {
                    continue;
                }
                const std::string variant = Rules::SkinVariant(character.characterId, skin.skinId);
                auto product = std::make_unique<Product>();
                // Joins character and variant into the full id, for example duck and angry into
                // duck.angry. That id keys the price, the thumbnail, the ownership check and the
                // card cache.
                product->Id = character.characterId + "." + variant;
                product->Name = Rules::SkinName(character.displayName, variant);
                product->Animal = character.displayName;
                product->Skin = product->Id;
                SetArt(*product, Thumbnail(product->Id));
                // Art is tried in order: framed thumbnail, catalog icon, then the character's
                // portrait. Each step runs only while Icon is still null, and if the portrait is
                // missing too the source stays empty.
                if (product->Icon == nullptr && skin.icon != nullptr) {
                    SetArt(*product, CatalogArt(skin.icon));
                }
                if (product->Icon == nullptr) {
                    const std::string portrait = "CharacterIcons/" + HNUIAssets::CharacterIconName(character.displayName);
                    const std::shared_ptr<Sprite> icon = HNUIAssets::CharacterIcon(character.displayName);
                    SetArt(*product, {icon, SpriteSource(icon, portrait)});
                }
                AddProduct(std::move(product));
            }
        }
    }
}

void ShopPopup::BuildAccessories() {
    using Catalog = GeneratedAccessoryCatalog;
    Filter("Hats", _accessoryFilter == Catalog::HatsCategory,
           OnLive([](ShopPopup& shop) { shop.SetAccessoryFilter(Catalog::HatsCategory); }));
    Filter("Glasses", _accessoryFilter == Catalog::GlassesCategory,
           OnLive([](ShopPopup& shop) { shop.SetAccessoryFilter(Catalog::GlassesCategory); }));
    for (const AccessoryItem& item : Catalog::Items()) {
        // Hats and glasses share one catalog list, and the filter admits one category at a time.
        // There is no "All" button as there is for skins.
        if (item.category == _accessoryFilter) {
            AddAccessoryCard(item, true);
        }
    }
}

void ShopPopup::BuildFeatured() {
    // The id list sets the order of the cards. An id that starts with "hats." or "glasses." but is
    // not in the catalog is skipped; any other id that is not an accessory is tried as a skin.
    for (const char* id : Rules::FeaturedIds) {
        if (const AccessoryItem* item = GeneratedAccessoryCatalog::Find(id)) {
            AddAccessoryCard(*item, false);
        } else if (std::string(id).rfind("hats.", 0) != 0 && std::string(id).rfind("glasses.", 0) != 0) {
            AddFeaturedSkin(id);
        }
    }
}

// Adds at most one card, and none if the id cannot be split, the catalog is missing, or the
// character or skin is unknown or withdrawn.
void ShopPopup::AddFeaturedSkin(const std::string& fullSkinId) {
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    const std::optional<CharacterCatalog::SplitId> split = CharacterCatalog::TrySplitId(fullSkinId);
    if (catalog == nullptr || !split.has_value()) {
        return;
    }
    for (const CharacterCatalog::CharacterDef& character : catalog->Characters()) {
        // Withdrawn characters are skipped even in wardrobe mode, unlike in BuildSkins; the
        // featured tab is hidden in that mode.
        if (character.storeRemove || character.characterId != split->characterId) {
            continue;
        }
        for (const CharacterCatalog::SkinDef& skin : character.skins) {
            if (skin.skinId != split->skinId) {
                continue;
            }
            if (skin.storeRemove) {
                return;
            }
            auto product = std::make_unique<Product>();
            product->Id = fullSkinId;
            product->Name = Rules::SkinName(character.displayName, split->skinId);
            product->Animal = character.displayName;
            product->Skin = fullSkinId;
            SetArt(*product, Thumbnail(fullSkinId));
            if (product->Icon == nullptr) {
                SetArt(*product, CatalogArt(skin.icon));
            }
            AddProduct(std::move(product));
            return;
        }
        // The character was found but has no such skin, so there is no point in searching the
        // others.
        return;
    }
}

void ShopPopup::AddAccessoryCard(const AccessoryItem& item, bool keepShortName) {
    auto product = std::make_unique<Product>();
    product->Id = item.id;
    product->Name = Rules::AccessoryName(item.Variant(), keepShortName);
    // Setting Accessory and leaving Skin empty is what makes SelectProduct treat the card as
    // something worn on top of a skin.
    product->Accessory = item;
    SetArt(*product, AccessoryIcon(item));
    AddProduct(std::move(product));
}

// Searches only the products listed in the current tab and filter. One that is cached but filtered
// out gives null, so callers must check the result.
ShopPopup::Product* ShopPopup::FindProduct(const std::string& id) const {
    for (Product* product : _products) {
        if (product->Id == id) {
            return product;
        }
    }
    return nullptr;
}

// ---- selection and try-on ----

void ShopPopup::SelectProduct(Product* product) {
    // Compares ids, with none counting as empty, so selecting the same card again starts no
    // transition. The capture comes before any try-on field changes, while the preview still shows
    // the old outfit.
    if ((_selected != nullptr ? _selected->Id : std::string()) != (product != nullptr ? product->Id : std::string())) {
        CapturePreviewTransition();
    }
    _selected = product;
    for (Product* shown : _products) {
        if (shown->Card != nullptr) {
            shown->Card->EnableInClassList(SelectedClass, shown == product);
        }
    }
    if (product == nullptr) {
        // Clearing the selection leaves the try-on fields alone, so the preview keeps the outfit
        // while the controls lose their product.
        ShowSelectionControls(nullptr);
        RenderTryOn();
        return;
    }
    EnsurePreview(SelectFramePad);
    if (!product->Skin.empty()) {
        // Only the skin changes; a hat or glasses already being tried stay on.
        _trySkin = product->Skin;
    } else if (product->Accessory.has_value()) {
        // An accessory needs a body to sit on. The skin being tried is kept if the catalog knows
        // it, then the player's own skin is used, then the first generated skin.
        if (FindSkin(_trySkin) == nullptr) {
            const std::shared_ptr<UserData> user = UserData::CurrentUser();
            _trySkin = user != nullptr && FindSkin(user->Skin()) != nullptr ? user->Skin() : std::string();
        }
        if (_trySkin.empty()) {
            _trySkin = FirstGeneratedSkinId();
        }
        // Only the matching slot is overwritten, so choosing glasses keeps a hat that is already
        // being tried.
        if (product->Accessory->category == GeneratedAccessoryCatalog::HatsCategory) {
            _tryHat = product->Accessory->Variant();
        } else {
            _tryGlasses = product->Accessory->Variant();
        }
    }
    RenderTryOn();
    if (_previewName != nullptr) {
        _previewName->SetText(Loc::Tr(product->Name));
    }
    const bool hat = product->Accessory.has_value() && product->Accessory->category == GeneratedAccessoryCatalog::HatsCategory;
    const bool glasses = product->Accessory.has_value() && !hat;
    const bool skin = !product->Skin.empty();
    // The order must match the slot table in BuildSlots: skins, hats, glasses.
    const bool marks[] = {skin, hat, glasses};
    // The size check covers a layout without slots, where the list is empty, and the 3 is the
    // length of marks.
    for (std::size_t i = 0; i < _slotButtons.size() && i < 3; ++i) {
        if (_slotButtons[i] != nullptr) {
            _slotButtons[i]->EnableInClassList(SelectedClass, marks[i]);
        }
    }
    ShowSelectionControls(product);
}

// The last resort for showing an accessory when no other skin is usable. Takes the first match in
// catalog order; an empty result leaves the preview without a model.
std::string ShopPopup::FirstGeneratedSkinId() {
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    if (catalog == nullptr) {
        return {};
    }
    for (const CharacterCatalog::CharacterDef& character : catalog->Characters()) {
        for (const CharacterCatalog::SkinDef& skin : character.skins) {
            if (skin.skinId.rfind(Rules::TripoPrefix, 0) == 0) {
                return character.characterId + "." + skin.skinId;
            }
        }
    }
    return {};
}

Character3DPreview* ShopPopup::Preview() const { return GetComponent<Character3DPreview>(); }

// The padding counts only when the preview is created; an existing one is returned with its
// framing unchanged, so callers that need a certain padding set it afterwards. Returns null if the
// preview cannot be attached.
Character3DPreview* ShopPopup::EnsurePreview(float framePad) {
    if (Character3DPreview* existing = Preview()) {
        return existing;
    }
    Character3DPreview* preview = Character3DPreview::AttachTexture(GetTransform(), framePad);
    if (preview == nullptr) {
        return nullptr;
    }
    preview->EnableStorePodium();
    preview->PreserveRotationOnModelChange = true;
    preview->CachePreviousModel = true;
    preview->SmoothFraming = true;
    return preview;
}

// Brings the preview in line with the three try-on fields, so code that changes them calls this
// afterwards. It does not change the fields itself.
void ShopPopup::RenderTryOn() {
    Character3DPreview* preview = EnsurePreview(RenderFramePad);
    if (preview == nullptr) {
        return;
    }
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    const CharacterCatalog::SkinDef* skin = FindSkin(_trySkin);
    if (skin != nullptr && catalog != nullptr) {
        const Hobnook::Config::CharacterModelTemplate model = skin->Model();
        preview->ShowModel(model.objectTemplate, skin, catalog->BaseController());
    } else {
        // An unknown or empty skin clears the model, so the previous one does not stay on screen
        // under a new selection.
        preview->ShowModel(nullptr, nullptr, nullptr);
    }
    // Runs after ShowModel so the accessories go onto the model just chosen. The result is kept
    // because the status below depends on it.
    const bool dressed = preview->PreviewAccessories(_tryHat, _tryGlasses);
    preview->SetFramePadding(preview->HeadCloseup() ? CloseupFramePad : RenderFramePad);
    if (_previewImage != nullptr) {
        _previewImage->SetSource(preview->HasModel() ? PreviewTextureSource : "");
    }
    // Reported only when a model is present; without one, the missing accessories say nothing
    // about the outfit.
    if (!dressed && preview->HasModel()) {
        SetStatus(Loc::Tr(OutfitUnavailable));
    }
    RefreshOutfitStatus();
}

// Copies the worn outfit into the try-on fields without drawing it. A player without a skin starts
// from duck.default, and a skin the catalog does not know becomes empty.
void ShopPopup::LoadEquippedTryOn() {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    const std::string skinId = PlayerSkinId(user);
    _trySkin = FindSkin(skinId) != nullptr ? skinId : std::string();
    _tryHat = EquippedVariant(user, GeneratedAccessoryCatalog::HatsCategory);
    _tryGlasses = EquippedVariant(user, GeneratedAccessoryCatalog::GlassesCategory);
}

void ShopPopup::RefreshOutfitStatus() {
    if (_previewHint == nullptr) {
        return;
    }
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    const CharacterCatalog::SkinDef* worn = user != nullptr ? FindSkin(user->Skin()) : nullptr;
    // Skin, hat and glasses must all match. A player in the bbq duck and chef's hat who tries the
    // sailor duck with the same hat is still trying on. The test of worn keeps two unknown skins,
    // both null, from counting as equal.
    const bool wearing = user != nullptr && worn != nullptr && worn == FindSkin(_trySkin) &&
                         EquippedVariant(user, GeneratedAccessoryCatalog::HatsCategory) == _tryHat &&
                         EquippedVariant(user, GeneratedAccessoryCatalog::GlassesCategory) == _tryGlasses;
    _previewHint->SetText(Loc::Tr(wearing ? WearingNow : TryingOn));
}

// Takes off the tried accessories but keeps the skin. It uses Preview, not EnsurePreview, so
// clearing never creates a preview just to empty it.
void ShopPopup::ClearTryOn() {
    CapturePreviewTransition();
    _tryHat.clear();
    _tryGlasses.clear();
    if (Character3DPreview* preview = Preview()) {
        preview->PreviewAccessories("", "");
        preview->SetFramePadding(SelectFramePad);
    }
    RefreshOutfitStatus();
}

void ShopPopup::RestoreOutfit() {
    if (UserData::CurrentUser() == nullptr) {
        return;
    }
    // The old picture has to be captured before the fields are overwritten and drawn again.
    CapturePreviewTransition();
    LoadEquippedTryOn();
    const CharacterCatalog::SkinDef* worn = FindSkin(_trySkin);
    Product* match = nullptr;
    for (Product* product : _products) {
        // Compares definitions instead of ids. If the worn skin is not among the listed cards, the
        // match stays null and no card is marked.
        if (worn != nullptr && !product->Skin.empty() && FindSkin(product->Skin) == worn) {
            match = product;
            break;
        }
    }
    // Set directly instead of through SelectProduct, which would put the product's name in the
    // title and mark a slot. Here the title is to read as the outfit being worn.
    _selected = match;
    for (Product* shown : _products) {
        if (shown->Card != nullptr) {
            shown->Card->EnableInClassList(SelectedClass, shown == match);
        }
    }
    RenderTryOn();
    RefreshStoreState();
    if (_previewName != nullptr) {
        _previewName->SetText(Loc::Tr(WearingNow));
    }
}

// ---- slots and wardrobe ----

void ShopPopup::BuildSlots() {
    Doc::Element* slots = _root->Q("PreviewSlots");
    if (slots == nullptr) {
        return;
    }
    struct Slot {
        const char* title;
        const char* icon;
        std::function<void(ShopPopup&)> press;
    };
    // The buttons enter _slotButtons in this order, and SelectProduct marks them by index, so
    // reordering the rows means reordering its marks as well.
    const Slot table[] = {
        {"Skins", "skins", [](ShopPopup& shop) { shop.SelectTab(Rules::SkinsTab); }},
        {"Hats", "hats",
         [](ShopPopup& shop) {
             // The filter is set before the tab is opened because BuildAccessories reads it to
             // decide which cards to list.
             shop._accessoryFilter = GeneratedAccessoryCatalog::HatsCategory;
             shop.SelectTab(Rules::AccessoriesTab);
         }},
        {"Glasses", "glasses",
         [](ShopPopup& shop) {
             shop._accessoryFilter = GeneratedAccessoryCatalog::GlassesCategory;
             shop.SelectTab(Rules::AccessoriesTab);
         }},
    };
    for (const Slot& slot : table) {
        auto* button = slots->AddNew<Doc::Button>();
        button->SetName(std::string("Slot") + slot.title);
        button->AddToClassList("slot");
        button->SetTooltip(Loc::Tr(slot.title));
        ToolkitPopupView::Icon(button, "SlotIcon", std::string(CategoryIconFolder) + slot.icon);
        auto* caption = button->AddNew<Doc::Label>();
        caption->AddToClassList("slot-caption");
        caption->SetPickingMode(Doc::PickingMode::Ignore);
        Bind(caption, slot.title);
        button->Clicked.Subscribe(OnLive(slot.press));
        _slotButtons.push_back(button);
    }
    // Left out of _slotButtons, since it is a toggle and not a category that a selection could
    // mark.
    auto* closeup = slots->AddNew<Doc::Button>();
    closeup->SetName("PreviewCloseup");
    closeup->AddToClassList("store-link");
    Bind(closeup, "Head / full body");
    closeup->Clicked.Subscribe(OnLive([](ShopPopup& shop) {
        if (Character3DPreview* preview = shop.Preview()) {
            preview->SetHeadCloseup(!preview->HeadCloseup());
            // Reads the flag after it was flipped, by the same rule as RenderTryOn, so the next
            // redraw keeps this framing.
            preview->SetFramePadding(preview->HeadCloseup() ? CloseupFramePad : RenderFramePad);
        }
    }));
}

void ShopPopup::BuildStoreModes() {
    if (_navigation == nullptr) {
        return;
    }
    auto modes = std::make_unique<Doc::Element>();
    modes->SetName("StoreModes");
    modes->AddToClassList("store-modes");
    _storeMode = modes->AddNew<Doc::Button>();
    _storeMode->SetName("StoreMode");
    Bind(_storeMode, "Store");
    _storeMode->Clicked.Subscribe(OnLive([](ShopPopup& shop) { shop.SetWardrobe(false); }));
    _wardrobeMode = modes->AddNew<Doc::Button>();
    _wardrobeMode->SetName("WardrobeMode");
    Bind(_wardrobeMode, "Wardrobe");
    _wardrobeMode->Clicked.Subscribe(OnLive([](ShopPopup& shop) { shop.SetWardrobe(true); }));
    // The row is assembled first and then handed to the navigation at the front. The two button
    // pointers kept as members stay valid because only the ownership of the row moves.
    _navigation->Insert(0, std::move(modes));
}

void ShopPopup::SetWardrobe(bool on) {
    if (_wardrobe == on) {
        return;
    }
    _wardrobe = on;
    // Some tabs have no place in the wardrobe, so a player on one of them is moved to the skins;
    // other tabs stay open across the switch.
    if (!Rules::KeepsWardrobe(_currentTab)) {
        _currentTab = Rules::SkinsTab;  // no analytics report: the player chose a mode, not a tab
    }
    // The cards must be rebuilt because AddProduct applies the ownership test only while they are
    // being added.
    BuildCategory();
}

void ShopPopup::UpdateWardrobeNavigation() {
    if (_storeMode != nullptr) {
        _storeMode->EnableInClassList(SelectedClass, !_wardrobe);
    }
    if (_wardrobeMode != nullptr) {
        _wardrobeMode->EnableInClassList(SelectedClass, _wardrobe);
    }
    // Hides the four tabs that sell currency or offers or show featured items, and brings them
    // back in store mode. The tab numbers index _tabButtons directly, so the tab buttons have to
    // exist before this runs.
    for (int index : {Rules::GoldTab, Rules::GemsTab, Rules::OffersTab, Rules::FeaturedTab}) {
        ToolkitPopupView::Visible(_tabButtons[static_cast<std::size_t>(index)], !_wardrobe);
    }
}

// Drops the borrowed pointers before the cache that owns the products, so neither the list nor the
// selection outlives them. Card callbacks still hold such pointers, so cards built earlier must
// not be pressed after this. Emptying the thumbnails also lets missed art be looked up again.
void ShopPopup::ClearCaches() {
    _products.clear();
    _selected = nullptr;
    _productCache.clear();
    _thumbnailCache.clear();
}

}  // namespace HN::UI::Screens
