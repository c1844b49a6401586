// Stands in for another program that follows a link into an object of an open design, as a link made from the
// object's server does: it finds the design among the running documents by its file, asks it for the object by name
// and the object for its class, and lets go. Prints the class, and ends with 0 only when the object answered.
#include <ole2.h>

#include <cstdio>
#include <iterator>

namespace {

template <typename Interface>
struct Held {
    Interface* pointer = nullptr;
    ~Held() {
        if (pointer)
            pointer->Release();
    }
    void** Out() { return reinterpret_cast<void**>(&pointer); }
};

HRESULT ClassOfObject(const wchar_t* file, wchar_t* item, CLSID& classId) {
    Held<IMoniker> moniker;
    Held<IRunningObjectTable> running;
    Held<IUnknown> document;
    Held<IOleItemContainer> items;
    Held<IBindCtx> context;
    Held<IOleObject> object;
    HRESULT result = CreateFileMoniker(file, &moniker.pointer);
    if (SUCCEEDED(result))
        result = GetRunningObjectTable(0, &running.pointer);
    if (SUCCEEDED(result))
        result = running.pointer->GetObject(moniker.pointer, &document.pointer);
    if (SUCCEEDED(result))
        result = document.pointer->QueryInterface(IID_IOleItemContainer, items.Out());
    if (SUCCEEDED(result))
        result = CreateBindCtx(0, &context.pointer);
    if (SUCCEEDED(result))
        result = items.pointer->GetObject(item, BINDSPEED_INDEFINITE, context.pointer, IID_IOleObject, object.Out());
    return SUCCEEDED(result) ? object.pointer->GetUserClassID(&classId) : result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || FAILED(OleInitialize(nullptr)))
        return 2;
    CLSID classId{};
    const HRESULT result = ClassOfObject(argv[1], argv[2], classId);
    constexpr size_t kClassTextSize = 39;  // a class identifier in braces, and its end
    wchar_t text[kClassTextSize] = L"";
    StringFromGUID2(classId, text, std::size(text));
    std::printf("%08lx %ls\n", static_cast<unsigned long>(result), text);
    OleUninitialize();
    return SUCCEEDED(result) ? 0 : 1;
}
