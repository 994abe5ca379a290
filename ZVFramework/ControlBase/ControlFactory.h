#pragma once
// The control factory: loads the string tables and the skin from embedded
// resources or files into string tables and skin descriptors, keeps the
// registry of create functions by type name, and makes controls from skin
// descriptors. One factory, made at start-up and held by the application;
// every operation runs on the user-interface thread and it has no lock.

#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlDescriptor.h"
#include "ZVFramework/ControlBase/XmlParser.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace ZV
{

class LControlFactory final : public virtual LRefCountedObject, public IXmlContentHandler
{
public:
    // Sub-controls nest at most this deep in a skin; a deeper one fails the skin document.
    static constexpr std::int32_t kMaximumSubControlDepth = 1000;
    // A look list holds at most this many looks; a larger NumLooks is refused.
    static constexpr std::int32_t kMaximumLookListSize = 4096;

    explicit LControlFactory(const String& applicationName) : mApplicationName(applicationName) {}

    // Folder "::" loads the resources "APP_STRINGS", "FRAMEWORK_STRINGS" and
    // "APP_SKINS"; any other folder its files "StringTables.xml",
    // "FrameworkStrings.xml" and "Skins.xml". Stops at a negative result of the
    // string tables; else the skin's result.
    ZVRESULT LoadApplicationResources(const String& folder, std::int32_t lcid);
    // 0, or E_OUTOFMEMORY. A missing, empty or malformed document adds what it
    // could; a file that cannot be opened raises.
    ZVRESULT LoadStringTables(const String& applicationDocument, const String& frameworkDocument,
                              std::int32_t lcid);
    // 0; E_FAIL for a missing or empty resource, an unreadable file or a failed
    // parse (what was built before the failure stays); E_OUTOFMEMORY.
    ZVRESULT LoadSkins(const String& document);
    // 0 or E_FAIL. A length of 0 means the bytes end at a NUL.
    ZVRESULT ParseXml(const char* bytes, std::uint32_t length);

    // The first registration of a type name wins; returns 0.
    ZVRESULT RegisterControlCreateFunction(const String& typeName, ControlCreateFunction function);
    // Whether a create function is registered under the type name.
    bool HasControlCreateFunction(const String& typeName) const { return mCreateFunctions.contains(typeName); }
    // Returns 0 and the function; an unknown type name raises a Runtime Error.
    ZVRESULT GetControlCreateFunction(const String& typeName, ControlCreateFunction& function) const;
    // Makes the control of the descriptor under the parent (empty for none)
    // into the output, and returns the output; caches the create function in
    // the descriptor. An unknown type name raises.
    RCPtr<LControl>& CreateControl(RCPtr<LControl>& output, const ConstRCPtr<LControlDescriptor>& descriptor,
                                   const RCPtr<LControl>& parent);
    // Makes the top-level control of that name in the current skin set (made
    // visible in its shared layout) and attaches it to the root window, also an
    // empty one. The output is empty when the skin set has no such control.
    RCPtr<LControl>& CreateControlByName(RCPtr<LControl>& output, const String& name,
                                         const RCPtr<LRootWindow>& rootWindow);
    // The last top-level descriptor of that name in the current skin set, or a
    // static empty pointer.
    const RCPtr<LControlDescriptor>& FindSkinDescriptor(const String& name) const;
    // A clone of the descriptor under the name, with the given layout.
    RCPtr<LControlDescriptor>& CloneControlDescriptor(RCPtr<LControlDescriptor>& output,
                                                      const ConstRCPtr<LControlDescriptor>& descriptor,
                                                      const RCPtr<LLayoutDescriptor>& layout,
                                                      const String& name);
    // Applies the current skin set's descriptor of the control's name to it;
    // E_FAIL for an empty control or an unknown name.
    ZVRESULT ReapplyDescriptor(const RCPtr<LControl>& control);
    // The current skin set's font: each given value is written, the others left
    // alone. 0 when a style, name or size was written, else 1.
    ZVRESULT GetSkinFont(String& name, float& size, std::int32_t& style) const;

    // Snapshots of the loaded tables; the output is empty when there is no such table.
    // A control's table: the parent descriptor's class (the application name
    // without a parent), "|" and the control's name.
    RCPtr<LStringTable>& GetControlStringTable(RCPtr<LStringTable>& output, const RCPtr<LControl>& parent,
                                               const String& name) const;
    // "|" and the application name.
    RCPtr<LStringTable>& GetApplicationStringTable(RCPtr<LStringTable>& output) const;
    // "Framework".
    RCPtr<LStringTable>& GetFrameworkStringTable(RCPtr<LStringTable>& output) const;

    const String& GetApplicationName() const { return mApplicationName; }
    std::int32_t GetRequestedLcid() const { return mRequestedLcid; }
    const String& GetResourcePrefix() const { return mResourcePrefix; }
    const RCPtrArray<LControlDescriptor, 1, 0>& GetSkinSets() const { return mSkinSets; }
    // The picture paths that the skin's parts name (images and masks), each once.
    std::vector<String> GetPicturePaths() const;
    struct SkinFont
    {
        String Face;
        float Points = 0;
        // 0 where the skin gives none.
        std::int32_t Style = 0;
    };
    // The fonts of the skin sets and of the sub-controls that give a face and a size of their own, each
    // once.
    std::vector<SkinFont> GetSkinFonts() const;
    std::int32_t GetCurrentSkinIndex() const { return mCurrentSkinIndex; }
    void SetCurrentSkinIndex(std::int32_t index) { mCurrentSkinIndex = index; }
    const String& GetLastErrorText() const { return mLastErrorText; }
    std::int32_t GetLastErrorLine() const { return mLastErrorLine; }

    void XMLStartElement(const String& name, const XmlAttributes& attributes) override;
    void XMLEndElement(const String& name) override;
    void XMLCharacterData(const String& text) override;

private:
    // The source path that error reports of the factory name.
    static constexpr const char* kSourcePath = "ControlBase\\ControlFactory";
    // The font attributes of the last sub-control, taken over by its skin.
    struct PendingFont
    {
        String Name;
        float Size = 0.0f;
        std::int32_t Style = -1;
        bool InheritsFromParent = false;
        bool SizeIsRelative = false;
    };

    using StartHandler = void (LControlFactory::*)(const XmlAttributes&);
    using EndHandler = void (LControlFactory::*)();

    // A document's bytes: a resource's own or the file's, read into storage.
    // S_FALSE for a missing or empty resource.
    ZVRESULT ReadDocument(const String& name, std::vector<char>& storage, std::span<const char>& bytes) const;
    ZVRESULT ParseDocument(const String& name);
    ZVRESULT ParseBytes(std::span<const char> bytes);
    ZVRESULT ParseStringTableDocument(const String& name, std::int32_t lcid);
    const LControlDescriptor* GetCurrentSkinSet() const;
    ControlCreateFunction FindCreateFunction(const ConstRCPtr<LControlDescriptor>& descriptor) const;
    RCPtr<LStringTable>& GetStringTable(RCPtr<LStringTable>& output, const String& id) const;

    static StartHandler FindStartHandler(const String& name, bool stringTableDocument);
    static EndHandler FindEndHandler(const String& name);

    void OnApplication(const XmlAttributes& attributes);
    void OnStringTable(const XmlAttributes& attributes);
    void OnString(const XmlAttributes& attributes);
    void OnLocale(const XmlAttributes& attributes);
    void OnSkin(const XmlAttributes& attributes);
    void OnFontLocale(const XmlAttributes& attributes);
    void OnFontXLat(const XmlAttributes& attributes);
    void OnSubControl(const XmlAttributes& attributes);
    void OnCreateParamList(const XmlAttributes& attributes);
    void OnCreateParam(const XmlAttributes& attributes);
    void OnColorizer(const XmlAttributes& attributes);
    void OnPart(const XmlAttributes& attributes);
    void OnLooks(const XmlAttributes& attributes);
    void OnLook(const XmlAttributes& attributes);
    void OnClientPart(const XmlAttributes& attributes);
    void OnNonClientPart(const XmlAttributes& attributes);
    void OnTextProperties(const XmlAttributes& attributes);
    void OnLookList(const XmlAttributes& attributes);
    void OnSubControlEnd();
    void OnSkinEnd();
    void OnCreateParamListEnd();
    void OnCreateParamEnd();
    void OnLooksEnd();

    void DefineLook(const XmlAttributes& attributes);
    void SetLookListEntry(const XmlAttributes& attributes);
    // The attribute names of a picture reference, and whether its file name is lower-cased.
    struct PictureAttributes
    {
        const char16_t* File;
        const char16_t* X;
        const char16_t* Y;
        bool LowerCase;
    };
    // The file (not empty) and both corners must be given; the path is the
    // resource prefix and the file name. False, and no change, otherwise.
    bool ReadPictureReference(const XmlAttributes& attributes, const PictureAttributes& names,
                              const SizeT<std::int32_t>& size,
                              LVisualPartDescriptor::PictureReference& picture) const;

    void ReadLayoutAttributes(const XmlAttributes& attributes, LLayoutDescriptor& layout,
                              bool topLevel) const;
    void ReadPendingFont(const XmlAttributes& attributes);
    String TranslateFont(const String& name) const;

    String mApplicationName;
    std::int32_t mRequestedLcid = 0;
    String mResourcePrefix;
    RCPtrArray<LControlDescriptor, 1, 0> mSkinSets;
    std::int32_t mCurrentSkinIndex = 0;
    std::map<String, ControlCreateFunction> mCreateFunctions;
    std::map<String, std::shared_ptr<LStringTable::Entries>> mStringTables;

    // Parse state.
    bool mSkipRootElement = false;
    bool mInStringTableDocument = false;
    bool mInCreateParam = false;
    LStringTable::Entries* mCurrentTable = nullptr;
    String* mCurrentText = nullptr;
    String mCurrentId;
    bool mLocaleMatched = false;
    std::int32_t mMatchedLocaleCount = 0;
    RCPtr<LControlDescriptor> mCurrentControl;
    // How many sub-controls mCurrentControl lies below its skin set's root.
    std::int32_t mSubControlDepth = 0;
    RCPtr<LStringTable> mCurrentCreateParams;
    // Expat hands a value over in pieces: they are joined and stored at the end tag.
    String mCreateParamText;

    // The looks being defined: inside <Looks>, the last look defined, the look list being filled.
    bool mInLooks = false;
    RCPtr<LLookDescriptor> mCurrentLook;
    RCPtr<LLookList> mCurrentLookList;

    // The drawing material by name; a name defined twice keeps its first definition.
    std::map<String, RCPtr<LColorizer>> mColorizers;
    std::map<String, RCPtr<LVisualPartDescriptor>> mParts;
    std::map<String, RCPtr<LLookDescriptor>> mLooks;
    std::map<String, RCPtr<LLookList>> mLookLists;
    PendingFont mPendingFont;
    std::map<String, String> mFontTranslations;
    std::int32_t mFontLocaleLcid = 0;
    String mLastErrorText;
    std::int32_t mLastErrorLine = 0;
};

} // namespace ZV
