// The player's data folder in the browser: a folder of the in-memory file system whose files are kept
// in the page's local storage, one item per file, replaced whole. A file is stored when it is flushed
// or closed after a write, and the folder's names (renames, deletions) when the folder is flushed: the
// moments at which a desktop file system promises the data is on disk, so the game's atomic saves
// (write a temporary file, flush it, rename it, flush the folder) keep their promise here too.
mergeInto(LibraryManager.library, {
  $BrowserStorage__deps: ['$FS', '$MEMFS'],
  $BrowserStorage: {
    prefix: 'pathkeep:',
    root: '',
    available: true,
    restoring: false,
    ops: null,

    // The storage item of a node: the prefix and its path below the kept folder.
    key: function(node) {
      return BrowserStorage.prefix + FS.getPath(node).slice(BrowserStorage.root.length + 1);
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
    // Runs a store; a browser without storage, or out of quota, fails it with an errno.
    attempt: function(store) {
      if (!BrowserStorage.available) return {{{ cDefine('EIO') }}};
      try {
        store();
        return 0;
      } catch (e) {
        console.warn('pathkeep: cannot keep the data folder in local storage: ' + e);
        return e.name === 'QuotaExceededError' ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}};
      }
    },
    storeFile: function(node) {
      var key = BrowserStorage.key(node);
      localStorage.setItem(key, BrowserStorage.encode(MEMFS.getFileDataAsTypedArray(node)));
      node.storedKey = key;
      node.changed = false;
    },
    // Stores the files of a folder that changed or were renamed, and forgets items whose file or
    // subfolder is gone from it.
    storeFolder: function(folder) {
      for (var name in folder.contents) {
        var child = folder.contents[name];
        if (FS.isFile(child.mode) && (child.changed || child.storedKey !== BrowserStorage.key(child))) {
          BrowserStorage.storeFile(child);
        }
      }
      var below = BrowserStorage.key(folder);
      if (below !== BrowserStorage.prefix) below += '/';
      var gone = [];
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(below) !== 0) continue;
        var rest = key.slice(below.length), slash = rest.indexOf('/');
        var child = folder.contents[slash < 0 ? rest : rest.slice(0, slash)];
        if (!child || (slash < 0 ? !FS.isFile(child.mode) : !FS.isDir(child.mode))) gone.push(key);
      }
      gone.forEach(function(key) { localStorage.removeItem(key); });
    },
    // Nodes made in the folder get operations that store them at the right moments.
    adopt: function(node) {
      if (!BrowserStorage.ops) {
        var memfs = MEMFS.ops_table;
        BrowserStorage.ops = {
          dir: {
            node: Object.assign({}, memfs.dir.node, {
              mknod: function(parent, name, mode, dev) {
                return BrowserStorage.adopt(MEMFS.node_ops.mknod(parent, name, mode, dev));
              },
            }),
            stream: Object.assign({}, memfs.dir.stream, {
              fsync: function(stream) {
                return -BrowserStorage.attempt(function() { BrowserStorage.storeFolder(stream.node); });
              },
            }),
          },
          file: {
            node: Object.assign({}, memfs.file.node, {
              setattr: function(node, attr) {
                memfs.file.node.setattr(node, attr);
                if (attr.size !== undefined) node.changed = true;
              },
            }),
            stream: Object.assign({}, memfs.file.stream, {
              write: function(stream) {
                stream.node.changed = true;
                return memfs.file.stream.write.apply(null, arguments);
              },
              fsync: function(stream) {
                return -BrowserStorage.attempt(function() { BrowserStorage.storeFile(stream.node); });
              },
              close: function(stream) {
                if (!stream.node.changed || BrowserStorage.restoring) return;
                var errno = BrowserStorage.attempt(function() { BrowserStorage.storeFile(stream.node); });
                if (errno) throw new FS.ErrnoError(errno);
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
          var node = FS.lookupPath(path).node;
          node.storedKey = item[0];
          node.changed = false;
        } catch (e) {
          // An item no file can come from (written by something else) stays stored, and the game starts.
          console.warn('pathkeep: cannot restore ' + path + ' from local storage: ' + e);
        }
      });
      BrowserStorage.restoring = false;
    },
  },

  pathkeep_keep_folder__deps: ['$BrowserStorage'],
  pathkeep_keep_folder: function(path) {
    BrowserStorage.root = UTF8ToString(path);
    FS.mkdirTree(BrowserStorage.root);
    FS.mount(BrowserStorage, {}, BrowserStorage.root);
    BrowserStorage.restore();
  },
});
