// The program icon, shared by the application and its three windows.
#pragma once

#include <QIcon>
#include <QImage>

// 32 x 32 pixels in the 16 standard VGA colours: cyan, a suit in each corner, a grey emblem.
QImage ProgramIconImage();
QIcon ProgramIcon();
