// The preset file API's user dialogs (the preset name, a preset file to open, a new preset file),
// reading a preset chunk into a preset, and converting an old preset file to the XML file format.
#include "framework/model/presets/CPresetAPI.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/presets/ZUPresetXML.h"

#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/dialogs/ZUFileDialogs.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"

using namespace zxZefraV9_7;

namespace
{

// Covers the preset operations that need the live plug-in: asking the user for a name or a file,
// loading a preset from a chunk in memory, and rewriting a file as XML. The file dialogs use the
// plug-in's native view as parent, while the name dialog goes through the view manager. Parsing
// and writing are left to the shared CPresetAPI methods, and results come back through reference
// arguments.
const char* const kPresetNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !@#$%^&*()_+-=~`;:?,.|<>[]{}\\/";
const unsigned long kPresetNameLength = 123;

// The plug-in's native view, null when it has none.
void* NativeViewOf(const CPublicAlg& algorithm)
{
    // Lack of a native view is signalled by a thrown int and turned into null here, so the file
    // dialogs can still be opened. Exceptions of other types pass through.
    try
    {
        return algorithm.GetNativePluginView();
    }
    catch (int)
    {
        return nullptr;
    }
}

} // namespace

ZTErr CPresetAPI::SetPresetChunk(const CPublicAlg& algorithm, CPresetInfo& preset,
                                 const Utils::ZCStConstMemObj& chunk)
{
    // An empty chunk is a success that leaves the preset untouched.
    if (chunk.Empty())
        return eNoErr;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    const ZTErr err = builder.BuildFromSingleBuffer(chunk.GetPtr(), chunk.GetPtrSize());
    // A damaged chunk is reported, so that nothing is loaded from it and the caller knows why.
    if (err != eNoErr)
        return err;
    if (!root.IsValidSelf() || root.GetLastErr() != eNoErr)
        return root.GetLastErr() != eNoErr ? root.GetLastErr() : ePresetFileProblem;
    const ZSPresetAlgorithmFacts facts(algorithm);
    for (const XML::CXMLElement* child : root.GetSubElements())
    {
        if (child == nullptr || child->GetName() != "Preset")
            continue;
        ZCFourCCVec types, subComps;
        GetTypeAndSubCompVectors(child, types, subComps);
        // Elements for other algorithms are passed over. The root's name is not checked, so a tree
        // with the file root is searched in the same way as a chunk tree.
        if (!IsPresetCompatible(facts, facts.m_Type, true, types, subComps))
            continue;
        // Headers are read as well as data, unlike in ReadPresetInfo: here the preset takes its
        // identity from the chunk and is not looked up by name.
        ReadHeadersFromXML_CPresetInfo(child, preset);
        preset.SetAllLoadFlags(true);
        ReadDataFromXML_CPresetInfo(child, preset);
        break;
    }
    return eNoErr;
}

ZTErr CPresetAPI::GetPresetNameFromUser(const CPublicAlg& algorithm, ZCFixedStringBase& name, bool& accepted,
                                        const char* prompt)
{
    // Cleared first, so that the early return below also reports that nothing was accepted.
    accepted = false;
    if (PVM::GetSpecificManager() == nullptr)
        return kNoViewManager;
    PVM::ZCGetUserTextCreateOpts options;
    options.reserved = algorithm.GetPluginView();
    options.message = "Save Preset";
    options.information = prompt != nullptr ? prompt : "New Preset Name:";
    options.legalCharacters = kPresetNameCharacters;
    options.maximumLength = static_cast<int32_t>(kPresetNameLength);
    // The current name is offered as the starting text, held in a string of the same 123
    // characters the dialog allows.
    options.text = ZCFixedString<kPresetNameLength>(name);
    options.withCancel = true;
    ZTErr err = eNoErr;
    // The dialog returns only for an accepted empty name; an error, a cancel or a name with text
    // in it ends the loop.
    do
        err = PVM::ActivateWindowDialog(algorithm.ResourceContainer(), options, accepted);
    while (err == eNoErr && accepted && options.text.empty());
    // The dialog's text is copied back even after a cancel, so callers must look at accepted
    // before using name.
    name = options.text;
    return err;
}

bool CPresetAPI::GetPresetsFile(const CPublicAlg& algorithm, FM::ZCStPath& out)
{
    FM::ZCDialogCreationOptions options;
    options.m_ParentWindow = NativeViewOf(algorithm);
    options.m_FileTypes.push_back(kXPSFileTypeMap);
    options.m_Title = "Open";
    options.m_Flags = FM::kDialogNoFolders | FM::kDialogRequestAttention;
    FM::ZCDialogReply reply;
    // A failed dialog and a cancelled one both give false, and out keeps its old value.
    if (FM::SelectFileSystemObjectDialog(options, reply) != eNoErr || !reply.m_Chosen)
        return false;
    out = reply.m_ChosenPath;
    return true;
}

ZTErr CPresetAPI::CreateNewPresetsFile(const CPublicAlg& algorithm, CPresetsFileInfo& file,
                                       const FM::ZCStPath& defaultFolder)
{
    FM::ZCDialogCreationOptions options;
    options.m_ParentWindow = NativeViewOf(algorithm);
    options.m_SuggestedFileName = file.m_Path.GetLeaf();
    options.m_Message = "Create New Preset file As:";
    options.m_Title = "Save File";
    options.m_FileTypes.push_back(kXPSFileTypeMap);
    options.m_StartFolder = defaultFolder;
    FM::ZCDialogReply reply;
    if (FM::SaveAsDialog(options, reply) != eNoErr)
        return eCantCreateUserPrefFile;
    // Unlike in GetPresetsFile, a cancel has its own code, distinct from a failed panel.
    if (!reply.m_Chosen)
        return eUserCanceled;
    // The record takes the new path before the file is created, so it names that path even if
    // creation fails.
    file.m_Path = reply.m_ChosenPath;
    return CreatePresetFile(file.m_Path, algorithm.ResourceContainer());
}

// Works in three stages: list the presets, load each one's data from the old file, then write all
// of them over that file as XML.
ZTErr CPresetAPI::ConvertFileToCurrFormat(const CPublicAlg& algorithm, CPresetsFileInfo& file)
{
    if (file.CPresetsFileInfo::IsLocked())
        return ePresetLockedProblem;
    CPresetInfoPtrVec list;
    ZTErr err = GetPresetList(algorithm, file, list, algorithm.GetAlgType(), 0, -1, false);
    for (CPresetInfo* preset : list)
    {
        preset->SetAllLoadFlags(true);
        // The data has to be in memory before the write below, because that write replaces the
        // very file it is read from.
        ReadPresetInfo(algorithm, *preset, CPresetInfo::kNoGenericType);
        preset->m_PluginName = algorithm.GetAlgName();
        preset->m_PluginVersion = algorithm.GetVersNumString();
    }
    // With nothing listed the file is not rewritten, and the listing's result is what the caller
    // gets; otherwise the write's result replaces it.
    if (!list.empty())
        err = WritePresetsDataToFile(algorithm, list, file.m_Path);
    file.m_Format = ePresetsFormatXML;
    // The listed records belong to this method and are released once they have been written.
    ClearPresetInfoPtrVec(list);
    return err;
}
