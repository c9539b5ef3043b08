// The layouts of HtmlEditorClass's queue entries (html_editor_records.h).
#include "windowaddons/htmleditor/html_editor_records.h"

#include "runtime/values/reflect.h"

namespace tevo {

const RecordLayout &htmlFtpFileLayout()
{
    using E = HtmlFtpFile;
    // Built on the first call and kept for the rest of the program, so the reference handed to the
    // FtpFilesQ constructor stays valid. The fields stand in the order of the struct's members; a
    // member added or moved there needs the same change here. The three DATE members alone carry a
    // picture.
    static const RecordLayout layout = layoutOf<E>("FtpFilesQ", "", {
        field("CreationTime", &E::CreationTime, "@d17"),
        field("FileName", &E::FileName),
        field("FileSize", &E::FileSize),
        field("IsArchive", &E::IsArchive),
        field("IsCompressed", &E::IsCompressed),
        field("IsDirectory", &E::IsDirectory),
        field("IsHidden", &E::IsHidden),
        field("IsNormal", &E::IsNormal),
        field("IsOffline", &E::IsOffline),
        field("IsReadOnly", &E::IsReadOnly),
        field("IsSystem", &E::IsSystem),
        field("IsTemporary", &E::IsTemporary),
        field("LastAccessTime", &E::LastAccessTime, "@d17"),
        field("LastWriteTime", &E::LastWriteTime, "@d17"),
    });
    return layout;
}

const RecordLayout &htmlUrlLayout()
{
    using E = HtmlUrl;
    // One shared layout, built once like the one above.
    static const RecordLayout layout = layoutOf<E>("UrlQ", "", {field("Url", &E::Url)});
    return layout;
}

} // namespace tevo
