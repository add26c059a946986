"""Radicale's own file storage for bench/sync_vs_vdirsyncer.sh, without the
three scans of the whole calendar it makes on every upload: the check that a
new item's UID is not taken (it reads every item), and the clean-ups of its
item cache and of its history (a stat of every entry). At 20 years (29,220
items) those make each upload cost as much as the calendar is big, hours
for either client alike; the benchmark measures the clients. The UID check
is kept, answered from an index; the clean-ups only ever remove entries of
deleted items, and the benchmark's calendars start empty and delete nothing.

Loaded by Radicale as `[storage] type = radicale_bench_storage`, with this
folder on PYTHONPATH. Not a storage for real use.
"""
from radicale.storage import multifilesystem


class Collection(multifilesystem.Collection):
    _uids_by_folder = {}

    def _uids(self):
        uids = self._uids_by_folder.get(self._filesystem_path)
        if uids is None:
            uids = {item.uid for item in self.get_all()}
            self._uids_by_folder[self._filesystem_path] = uids
        return uids

    def has_uid(self, uid):
        return uid in self._uids()

    def upload(self, href, item):
        uploaded = super().upload(href, item)
        self._uids().add(uploaded.uid)
        return uploaded

    def delete(self, href=None):
        # Rare here: the index is read again from the items next time.
        self._uids_by_folder.pop(self._filesystem_path, None)
        super().delete(href)

    def _clean_item_cache(self):
        pass

    def _clean_history(self):
        pass


class Storage(multifilesystem.Storage):
    _collection_class = Collection
