#pragma once
// Resource ids shared by the .rc file and the code.

#define kProgramIconId 1
#define kCatIconId 2
