#include "sync/prepare_files_sync.h"

#include "storage/atomic_write.h"
#include "storage/whole_file.h"
#include "sync/places_file.h"

namespace calsync {

PreparedSync PrepareFilesSync(const std::string& statePath, const std::string& placesPath) {
  PreparedSync prepared;
  const LoadedPlaces places = LoadPlaces(placesPath);
  if (places.status == PlacesLoad::Read) return prepared;
  if (places.status == PlacesLoad::Failed) {
    prepared.error = "the places of the notes taken from the server cannot be read from " +
                     placesPath + ": " + places.problem;
    return prepared;
  }
  std::string bytes;
  const storage::FileRead state = storage::ReadWholeFile(statePath, bytes);
  if (state.status != storage::ReadStatus::Missing) {
    // Without the places, notes from the server would come under new UIDs
    // and their old ones would look deleted: the state cannot be trusted.
    if (const storage::Status removed = storage::RemoveFile(statePath); !removed.ok()) {
      prepared.error = "the sync state cannot be reset: " + storage::Describe(*removed.failure);
      return prepared;
    }
    prepared.notice = places.status == PlacesLoad::Damaged
                          ? "the places of the notes taken from the server were damaged (" +
                                places.problem + "): both sides are matched again by UID"
                          : "the places of the notes taken from the server were missing: both "
                            "sides are matched again by UID";
  }
  if (const storage::Status saved = SavePlaces(placesPath, Places{}); !saved.ok()) {
    prepared.error = "the places of the notes taken from the server cannot be saved: " +
                     storage::Describe(*saved.failure);
  }
  return prepared;
}

}  // namespace calsync
