#pragma once

#include "controlrow.h"

#include <QStringView>

#include <vector>

struct WindowDesign
{
    int clientWidth, clientHeight; // twips
    EncodedColor back;
    const char *fontFamily;
    int fontPoints;
    int timerInterval; // milliseconds, before start-up picks a speed
};

// The address we put in front of the title; we have no home page of our own, so a reserved
// example domain stands in for one.
inline constexpr QStringView HomePage = u"www.example.org";
inline constexpr QStringView WindowTitleText = u"ИТ - гледост на текст";

const WindowDesign &windowDesign();
const std::vector<ControlRow> &windowLayout();

// The web address, two blanks, then the title.
QString windowCaption();
