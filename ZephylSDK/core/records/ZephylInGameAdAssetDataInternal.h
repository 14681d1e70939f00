/*
 * Declares the concrete creative record: the constructor fills it from a session id and one JSON
 * object, and the getters then hand out what was read, with no setters of their own beside them. A
 * generated test creative is described by a flag, an index and a size where a backend creative has
 * an image link.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdAssetDataInternal final : public ZephylInGameAdAssetData {
public:
    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };

    // A JSON null raises ZephylArgumentNullError("json").
    ZephylInGameAdAssetDataInternal(ZephylText sessionId, const ZephylJson& json);

    void GetTexture(const std::string& cookie, OnTextureGet onGet) override;
    void PreDownloadTexture() override;
    void ReleaseTexture() override;
    void ClearCache() override;
    // Same campaign and same image (ordinal; two nulls are equal).
    bool Matches(const ZephylInGameAdAssetData* other) const override;

    // The reference points into this record, so it must not outlive it.
    const ZephylText& GetImageURL() const { return _imageUrl; }
    const ZephylText& GetClickURL() const { return _clickUrl; }
    const std::vector<std::string>& GetImpressionURLs() const { return _impressionUrls; }
    bool IsTestAsset() const { return _useTestTexture; }
    int GetTestTextureIndex() const { return _testTextureIndex; }
    Size GetTestTextureSize() const { return _testTextureSize; }

private:
    bool _useTestTexture = false;
    int _testTextureIndex = 0;
    Size _testTextureSize;
    ZephylText _imageUrl;
    ZephylText _clickUrl;
    std::vector<std::string> _impressionUrls;
};

} // namespace QuillfenZephylSDK
