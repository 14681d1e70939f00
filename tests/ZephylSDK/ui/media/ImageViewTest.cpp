// Picture views: answers for an earlier record are not shown and their texture is given
// back, the shown texture is given back when replaced or released, and the fitter follows the
// picture's shape.
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/media/ZephylImage.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/media/ZephylMediaView.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/layout/AspectRatioFitter.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// A record whose picture arrives when the test says so.
class SlowPicture final : public ZephylMediaContainer {
public:
    explicit SlowPicture(std::string id) : id_(std::move(id)) {}
    const ZephylText& id() const override { return id_; }
    bool hasImageMedia() const override { return true; }
    bool hasVideoMedia() const override { return false; }
    // Nothing is answered inside the call. The cookie and callback wait in order until Deliver,
    // which lets a test leave several requests open and answer them late.
    void GetTexture(const std::string& cookie, OnTextureGet onGet) override { pending.push_back({cookie, std::move(onGet)}); }
    void GetVideoURL(const std::string&, OnVideoGet) override {}
    void ClearCache() override {}
    void Deliver(engine::Texture* texture) {
        // Answers the oldest request; there must be one. The entry is moved out and erased before
        // the callback runs, so a callback that asks for another picture can append to pending
        // without disturbing this one.
        auto [cookie, onGet] = std::move(pending.front());
        pending.erase(pending.begin());
        onGet(cookie, texture);
    }
    std::vector<std::pair<std::string, OnTextureGet>> pending;

private:
    ZephylText id_;
};

class ImageViews : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so the flag already stands while the base builds its parts.
        // The tests then read the count from cache->releases.
        countTextureReleases = true;
        PopupTest::SetUp();
        GameObject::Instantiate([&](GameObject& root) {
            auto& image = root.AddComponent<ZephylImage>();
            image._image = &GameObject::Create("Image", &root.transform()).AddComponent<engine::RawImage>();
            image._spinner = &GameObject::Create("Spinner", &root.transform());
            fitter = &root.AddComponent<engine::AspectRatioFitter>();
            view = &root.AddComponent<ZephylImageView>();
            view->_image = &image;
            view->_imageAspectRatioFitter = fitter;
        }, nullptr, "Picture");
    }
    ZephylImageView* view = nullptr;
    engine::AspectRatioFitter* fitter = nullptr;
};

TEST_F(ImageViews, TheLaterRecordWinsAndTheEarlierTextureIsGivenBack) {
    auto a = std::make_shared<SlowPicture>("a"), b = std::make_shared<SlowPicture>("b");
    engine::Texture shown(10, 10), late(20, 10), wide(1920, 1080);
    auto first = std::make_shared<SlowPicture>("first");
    // The textures are locals and the view keeps bare pointers to them, so the test ends with
    // Release, before they go out of scope.
    view->Configure(std::static_pointer_cast<ZephylMediaContainer>(first));
    first->Deliver(&shown);
    EXPECT_EQ(view->texture(), &shown);
    EXPECT_EQ(cache->releases, 0);

    view->Configure(std::static_pointer_cast<ZephylMediaContainer>(a));
    // Two requests are now open, a's and b's, while the view still holds the texture of the first
    // record.
    view->Configure(std::static_pointer_cast<ZephylMediaContainer>(b));
    EXPECT_TRUE(view->_image->loading());
    EXPECT_EQ(view->texture(), &shown) << "the old picture stays until the new one arrives";
    // The release count runs 0, 1, 2, 3: the late texture is returned here, the one shown before
    // when b's arrives, and b's own on Release.
    a->Deliver(&late);
    EXPECT_EQ(view->texture(), &shown) << "an answer for an earlier record is not shown";
    EXPECT_EQ(cache->releases, 1) << "and its texture reference is given back";
    b->Deliver(&wide);
    EXPECT_EQ(view->texture(), &wide);
    EXPECT_EQ(cache->releases, 2) << "the picture shown before is given back";
    EXPECT_FALSE(view->_image->loading());
    // 1920 / 1080 = 1.7778, the shape of the new picture; the rejected one would have given 2.
    EXPECT_NEAR(fitter->aspectRatio, 1.7778f, 1e-4);
    view->Release();
    EXPECT_EQ(cache->releases, 3);
    EXPECT_EQ(view->_image->texture(), nullptr) << "a released view draws no texture it no longer holds";
}

TEST_F(ImageViews, AnswerAfterReleaseOrDestructionIsGivenBack) {
    auto a = std::make_shared<SlowPicture>("a");
    engine::Texture t(4, 4);
    view->Configure(std::static_pointer_cast<ZephylMediaContainer>(a));
    view->Release();
    // The request was open when the view was released. Nobody else holds the texture that arrives,
    // so it must be returned at once or its reference is never given back.
    a->Deliver(&t);
    EXPECT_EQ(view->texture(), nullptr);
    EXPECT_EQ(cache->releases, 1);
    view->Configure(std::static_pointer_cast<ZephylMediaContainer>(a));
    GameObject::DestroyImmediate(&view->gameObject());
    // The record outlives the view and still holds its callback, which must return the texture
    // without touching the destroyed object. That makes the second release.
    a->Deliver(&t);
    EXPECT_EQ(cache->releases, 2);
}

TEST_F(ImageViews, MediaViewShowsThePictureOfARecordWithoutVideo) {
    ZephylMediaView* media = nullptr;
    GameObject::Instantiate([&](GameObject& root) {
        media = &root.AddComponent<ZephylMediaView>();
        // The view built by the fixture becomes a child of the media view, which then drives it
        // through _imageView.
        view->transform().SetParent(&root.transform());
        media->_imageView = view;
    }, nullptr, "Media");
    auto record = std::make_shared<SlowPicture>("p");
    engine::Texture t(4, 4);
    media->Configure(std::static_pointer_cast<ZephylMediaContainer>(record));
    record->Deliver(&t);
    EXPECT_EQ(media->activeImageView(), view);
    EXPECT_EQ(view->texture(), &t);
    media->Release();
    EXPECT_EQ(media->activeImageView(), nullptr);
    EXPECT_EQ(view->texture(), nullptr);
    // A null record is refused with an exception and is not a way of clearing the view; Release
    // does that.
    EXPECT_THROW(media->Configure(std::shared_ptr<ZephylMediaContainer>()), ZephylArgumentError);
}

} // namespace
