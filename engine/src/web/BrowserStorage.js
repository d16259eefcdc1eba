// The player's data folder in the browser: a folder of the in-memory file system whose files are kept
// in the page's local storage, one item per file, replaced whole. Every change is stored before the call
// that makes it returns (a write, a truncation, a rename, a deletion), so a closed or crashed tab loses
// nothing that was written; one that the storage's quota cannot take fails with ENOSPC and leaves the
// folder as it was. The game's atomic saves (write a temporary file, rename it over the old one) keep
// their promise: the old file's item is replaced by the new one in one step. In a browser that keeps no
// storage for the page the folder lasts as long as the page, and every flush (fsync) fails with EIO, so
// saves say they could not be kept.
mergeInto(LibraryManager.library, {
  $BrowserStorage__deps: ['$FS', '$MEMFS', '$PATH'],
  $BrowserStorage: {
    prefix: 'pathkeep:',
    root: '',
    available: true,
    restoring: false,
    ops: null,

    // The storage item of a path below the kept folder: the prefix and the path's rest.
    key: function(path) {
      return BrowserStorage.prefix + path.slice(BrowserStorage.root.length + 1);
    },
    encode: function(bytes) {
      var text = '';
      for (var at = 0; at < bytes.length; at += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
      }
      return text;
    },
    decode: function(text) {
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      return bytes;
    },
    // Runs the storage steps of a change; a storage out of quota fails the change.
    store: function(steps) {
      if (BrowserStorage.restoring || !BrowserStorage.available) return;
      try {
        steps();
      } catch (e) {
        console.warn('pathkeep: cannot keep the data folder in local storage: ' + e);
        throw new FS.ErrnoError(e.name === 'QuotaExceededError' ? {{{ cDefine('ENOSPC') }}}
                                                                : {{{ cDefine('EIO') }}});
      }
    },
    // Everything is stored as it changes; a flush only says whether it is.
    fsync: function() {
      return BrowserStorage.available ? 0 : -{{{ cDefine('EIO') }}};
    },
    storeFile: function(node, path) {
      localStorage.setItem(BrowserStorage.key(path || FS.getPath(node)),
                           BrowserStorage.encode(MEMFS.getFileDataAsTypedArray(node)));
    },
    // The items below a folder's path, and each one's path there.
    itemsBelow: function(path) {
      var below = BrowserStorage.key(path) + '/', items = [];
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(below) === 0) items.push(key);
      }
      return items;
    },
    // A file change made in memory first, undone there when it cannot be stored.
    changeFile: function(node, change) {
      var before = MEMFS.getFileDataAsTypedArray(node).slice();
      var result = change();
      try {
        BrowserStorage.store(function() { BrowserStorage.storeFile(node); });
      } catch (e) {
        node.contents = before;
        node.usedBytes = before.length;
        throw e;
      }
      return result;
    },
    // Nodes made in the folder get operations that store each change.
    adopt: function(node) {
      if (!BrowserStorage.ops) {
        var memfs = MEMFS.ops_table;
        BrowserStorage.ops = {
          dir: {
            node: Object.assign({}, memfs.dir.node, {
              mknod: function(parent, name, mode, dev) {
                var node = BrowserStorage.adopt(MEMFS.node_ops.mknod(parent, name, mode, dev));
                if (FS.isFile(mode)) {
                  try {
                    BrowserStorage.store(function() { BrowserStorage.storeFile(node); });
                  } catch (e) {
                    MEMFS.node_ops.unlink(parent, name);
                    throw e;
                  }
                }
                return node;
              },
              // Stored first, under the new names, so a rename that cannot be stored changes nothing.
              rename: function(node, newDir, newName) {
                var from = FS.getPath(node), to = PATH.join2(FS.getPath(newDir), newName);
                var moved = FS.isFile(node.mode) ? [[BrowserStorage.key(from), BrowserStorage.key(to)]]
                  : BrowserStorage.itemsBelow(from).map(function(key) {
                      return [key, BrowserStorage.key(to) + key.slice(BrowserStorage.key(from).length)];
                    });
                BrowserStorage.store(function() {
                  moved.forEach(function(pair) {
                    var text = localStorage.getItem(pair[0]);
                    if (text !== null) localStorage.setItem(pair[1], text);
                  });
                });
                memfs.dir.node.rename(node, newDir, newName);
                if (!BrowserStorage.available) return;
                moved.forEach(function(pair) {
                  if (pair[0] !== pair[1]) localStorage.removeItem(pair[0]);
                });
              },
              unlink: function(parent, name) {
                var key = BrowserStorage.key(PATH.join2(FS.getPath(parent), name));
                memfs.dir.node.unlink(parent, name);
                if (BrowserStorage.available) localStorage.removeItem(key);
              },
            }),
            stream: Object.assign({}, memfs.dir.stream, {fsync: BrowserStorage.fsync}),
          },
          file: {
            node: Object.assign({}, memfs.file.node, {
              setattr: function(node, attr) {
                if (attr.size === undefined) return memfs.file.node.setattr(node, attr);
                return BrowserStorage.changeFile(node, function() { return memfs.file.node.setattr(node, attr); });
              },
            }),
            stream: Object.assign({}, memfs.file.stream, {
              fsync: BrowserStorage.fsync,
              write: function(stream) {
                var write = arguments;
                return BrowserStorage.changeFile(stream.node, function() {
                  return memfs.file.stream.write.apply(null, write);
                });
              },
            }),
          },
        };
      }
      var kind = FS.isDir(node.mode) ? BrowserStorage.ops.dir
                                     : FS.isFile(node.mode) ? BrowserStorage.ops.file : null;
      if (kind) {
        node.node_ops = kind.node;
        node.stream_ops = kind.stream;
      }
      return node;
    },
    // The file system type mounted on the kept folder.
    mount: function(mount) {
      return BrowserStorage.adopt(MEMFS.mount(mount));
    },
    restore: function() {
      var items = [];
      try {
        for (var i = 0; i < localStorage.length; ++i) {
          var key = localStorage.key(i);
          if (key.indexOf(BrowserStorage.prefix) === 0) items.push([key, localStorage.getItem(key)]);
        }
      } catch (e) {
        BrowserStorage.available = false;
        console.warn('pathkeep: this browser keeps no local storage for the page (' + e +
                     '); nothing will be saved');
        return;
      }
      // A file comes back before anything stored as if inside it, so such an item cannot displace it.
      items.sort(function(a, b) { return a[0] < b[0] ? -1 : 1; });
      BrowserStorage.restoring = true;
      items.forEach(function(item) {
        var path = BrowserStorage.root + '/' + item[0].slice(BrowserStorage.prefix.length);
        try {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, BrowserStorage.decode(item[1]));
        } catch (e) {
          // An item no file can come from (written by something else) stays stored, and the game starts.
          console.warn('pathkeep: cannot restore ' + path + ' from local storage: ' + e);
        }
      });
      BrowserStorage.restoring = false;
    },
  },

  pathkeep_keep_folder__deps: ['$BrowserStorage', '$PATH'],
  pathkeep_keep_folder: function(path) {
    BrowserStorage.root = UTF8ToString(path);
    FS.mkdirTree(BrowserStorage.root);
    FS.mount(BrowserStorage, {}, BrowserStorage.root);
    BrowserStorage.restore();
  },
});
