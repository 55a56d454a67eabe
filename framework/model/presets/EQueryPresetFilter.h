// EQueryPresetFilter: the questions the presets manager and its menus ask a plug-in about a preset
// (cALGORITHM::QueryPresetFilter), and the answers they act on.
#pragma once

enum EQueryPresetFilter : int
{
    // For each plug-in-specific block of a listed preset; also the preset just loaded.
    eQueryPresetFilter_PluginSpecific = 0,
    eQueryPresetFilter_ParametersOnly = 1,
    eQueryPresetFilter_FullPreset = 2,
    // The user chose a menu item.
    eQueryPresetFilter_ItemChosen = 4,
    // A preset that has plug-in-specific blocks, before any other question.
    eQueryPresetFilter_Preset = 5,
    // An entry met while stepping to the next or previous preset.
    eQueryPresetFilter_Step = 6
};

// Answers.
enum
{
    kQueryPresetFilter_Default = 0,
    kQueryPresetFilter_OwnItem = 1,
    kQueryPresetFilter_KeepAndLoad = 2,
    kQueryPresetFilter_Drop = 3,
    kQueryPresetFilter_Skip = 4
};
