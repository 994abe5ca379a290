#pragma once
// Pieces of skin the menu tests share.

#include "Controls/ControlsTestSupport.h"

namespace ZVTest
{

// A menu row 10 high: a check box at its left, the hot-key label at its right.
inline std::string MenuRow()
{
    return Control("Framework.MenuItem", "templateItem",
                   "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"10\"",
                   Control("Framework.Label", "hotKeyLabel", At(40, 0, 20, 10)) +
                       Control("Framework.Button", "checkBox", At(1, 1, 8, 8), "", Param("AUTO_VALUE_SET", "true"),
                               "States14"),
                   "", "States14");
}

// A menu row like MenuRow whose looks tell the row's state by the part that draws their text:
// "Red" for the plain looks 0-5, "Green" for the disabled look 6, "Blue" for the selected looks
// 7-12; its hot-key label starts with "Clear" text. Needs the looks of WithRowTextLooks.
inline std::string ColouredMenuRow()
{
    return Control("Framework.MenuItem", "templateItem",
                   "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"10\"",
                   Control("Framework.Label", "hotKeyLabel", At(40, 0, 20, 10), "", "", "TextInClear") +
                       Control("Framework.Button", "checkBox", At(1, 1, 8, 8), "",
                               Param("AUTO_VALUE_SET", "true"), "States14"),
                   "", "RowStates");
}

// A skin document with the looks of ColouredMenuRow added to its material.
inline std::string WithRowTextLooks(std::string document)
{
    std::string looks;
    for (const char* colour : {"Red", "Green", "Blue", "Clear"})
        looks += std::string("<Look Name=\"TextIn") + colour +
                 "\"><ClientPart Name=\"Blue\" OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\" "
                 "OffsetBottom=\"0\"/><TextProperties TextLeftRel=\"0\" TextLeftAbs=\"0\" TextRightRel=\"1\" "
                 "TextRightAbs=\"0\" TextHAlign=\"0\" TextTopRel=\"0\" TextTopAbs=\"0\" TextBottomRel=\"1\" "
                 "TextBottomAbs=\"0\" TextVAlign=\"0\" TextForegroundPart=\"" +
                 colour + "\"/></Look>";
    std::string lists =
        "<LookList Name=\"TextInClear\" NumLooks=\"1\"><Look Name=\"TextInClear\" Index=\"0\"/></LookList>"
        "<LookList Name=\"RowStates\" NumLooks=\"14\">";
    const auto look = [](int index)
    {
        if (index == 6)
            return "TextInGreen";
        if (index == 13)
            return "Plain";
        return index < 6 ? "TextInRed" : "TextInBlue";
    };
    for (int i = 0; i < 14; ++i)
        lists += "<Look Name=\"" + std::string(look(i)) + "\" Index=\"" + std::to_string(i) + "\"/>";
    lists += "</LookList>";
    document.insert(document.find("</Looks>"), looks);
    document.insert(document.find("</LookLists>"), lists);
    return document;
}

} // namespace ZVTest
