/*
 * Finds files embedded in the program and turns PNG bytes into 32-bit pixels through WIC.
 * EmbeddedFile gives a view of the resource itself, Read copies that view into a vector, and
 * DecodePng runs factory, stream, decoder, frame and conversion in turn, any failing step ending
 * in an exception.
 */
#include "windows/PngPictures.h"

#include "windows/Win32.h"
#include <objbase.h>
#include <wincodec.h>

#include <stdexcept>

#include "windows/WideText.h"

namespace {

// The imaging component is a COM object: the calling thread must be in an apartment. The
// program's thread already is; a thread that is not enters one for the decoding only.
class ApartmentScope {
public:
    // S_FALSE, for a thread already in such an apartment, counts as success too and needs its own
    // CoUninitialize. A thread in another kind of apartment gets a failure, and nothing may be
    // undone then.
    ApartmentScope() : entered_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ApartmentScope()
    {
        if (entered_) ::CoUninitialize();
    }
    ApartmentScope(const ApartmentScope&) = delete;
    ApartmentScope& operator=(const ApartmentScope&) = delete;

private:
    bool entered_;
};

// Owns one COM reference and releases it on leaving scope, also when Check throws. Out overwrites
// the pointer without releasing, so it is meant for a pointer that is still empty.
template <typename T>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (pointer_) pointer_->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    T** Out() { return &pointer_; }
    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }

private:
    T* pointer_ = nullptr;
};

void Check(HRESULT result, const char* step)
{
    if (FAILED(result))
        throw std::runtime_error(
            std::string("picture: ") + step + ": " + SystemErrorText(static_cast<unsigned long>(result)));
}

}  // namespace

std::span<const std::uint8_t> EmbeddedFile(std::wstring_view name)
{
    // The resource call needs a terminated string, which a view does not promise.
    const std::wstring key(name);
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC resource = ::FindResourceW(module, key.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    const HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) throw std::runtime_error("artwork: the program holds no file " + Narrow(key));
    return {static_cast<const std::uint8_t*>(bytes), ::SizeofResource(module, resource)};
}

StraightPicture DecodePng(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) throw std::runtime_error("picture: no bytes");
    // Declared before the COM pointers, so it is destroyed after them: they must be released while
    // the apartment still exists.
    ApartmentScope apartment;
    ComPointer<IWICImagingFactory> factory;
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
              reinterpret_cast<void**>(factory.Out())),
        "imaging component");
    ComPointer<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()), "stream");
    // The stream reads the caller's memory in place, so the bytes must stay put until decoding is
    // done.
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())), "stream");
    ComPointer<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out()),
        "decoder");
    ComPointer<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.Out()), "frame");
    // Blue, green, red, alpha in memory is 0xAARRGGBB in a 32-bit word, alpha straight.
    ComPointer<IWICBitmapSource> converted;
    Check(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Out()), "conversion");
    UINT width = 0;
    UINT height = 0;
    Check(converted->GetSize(&width, &height), "size");
    // The limit also keeps the sizes below within 32 bits: 16384 x 16384 x 4 is 1,073,741,824
    // bytes.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        throw std::runtime_error("picture: unusable size " + std::to_string(width) + "x" + std::to_string(height));
    StraightPicture picture(static_cast<int>(width), static_cast<int>(height));
    // Rows are packed without padding: a row of 100 pixels takes 400 bytes.
    Check(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.Pixels.size() * 4),
              reinterpret_cast<BYTE*>(picture.Pixels.data())),
        "pixels");
    return picture;
}

std::vector<std::uint8_t> EmbeddedArtworkFiles::Read(const std::string& name)
{
    const std::span<const std::uint8_t> bytes = EmbeddedFile(Widen(name));
    return {bytes.begin(), bytes.end()};
}
