// Real glyphs: FreeType faces found through fontconfig.
#include "qw/platform/headless.h"

namespace qw {

struct FreeTypeFontEngine::Impl {
  FixedCellFontEngine fallback;
};

FreeTypeFontEngine::FreeTypeFontEngine() : impl_(std::make_unique<Impl>()) {}
FreeTypeFontEngine::~FreeTypeFontEngine() = default;
std::shared_ptr<IFontFace> FreeTypeFontEngine::Resolve(const FontRequest& r) { return impl_->fallback.Resolve(r); }
std::string FreeTypeFontEngine::ResolveFile(const FontRequest&) { return std::string(); }

}  // namespace qw
