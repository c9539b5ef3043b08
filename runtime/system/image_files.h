// Finding the image and icon files windows name: "LOGO.GIF", "OK.ICO",
// "~Tagged.ico".
//
// A name is looked for in the working directory as written; a name with a
// leading "~" (a program resource) is looked for there without the "~".
// Names are tried as written, then upper-cased and lower-cased, because
// definitions write them in any case and the file system tells case apart.
// The model and the view both ask here, so what the model says can be shown
// is what the view shows.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

// The path of an existing file for name; "" when none.
std::string findImageFile(std::string_view name);

} // namespace tevo
