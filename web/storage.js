// The files the program keeps (slot files, the experiment log), one
// IndexedDB record per file: { data: Uint8Array, mtime: ms }. A save writes
// its own file's record and nothing else; a record never gives way to an
// older copy; pages of one origin take turns (Web Locks) and tell each other
// what they kept (BroadcastChannel). Every wait has a time limit.
'use strict';
const CvStorage = (function () {
  const DB_NAME = 'corvenna';
  const STORE = 'files';
  const OLD_DB = '/kept';  // the earlier file-system mirror, read once and removed
  const OLD_STORE = 'FILE_DATA';
  const LOCK = 'corvenna-files';
  const LIMIT_MS = 5000;

  const known = new Map();  // name -> { mtime, data } as last kept or read here
  let dbPromise = null;
  let channel = null;
  let onChange = function () {};

  function available() { return typeof indexedDB !== 'undefined' && indexedDB !== null; }

  // Settles within ms: a promise the browser never answers fails instead.
  function limited(promise, ms, what) {
    let timer;
    const late = new Promise(function (resolve, reject) {
      timer = setTimeout(function () { reject(new Error(what + ' did not answer within ' + ms / 1000 + ' s')); }, ms);
    });
    return Promise.race([promise, late]).finally(function () { clearTimeout(timer); });
  }

  function request(r) {
    return new Promise(function (resolve, reject) {
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function () { reject(r.error || new Error('storage request failed')); };
    });
  }

  function open() {
    if (!dbPromise) {
      dbPromise = new Promise(function (resolve, reject) {
        const r = indexedDB.open(DB_NAME, 1);
        r.onupgradeneeded = function () { r.result.createObjectStore(STORE); };
        r.onsuccess = function () {
          const db = r.result;
          db.onversionchange = function () { db.close(); dbPromise = null; };
          resolve(db);
        };
        r.onerror = function () { reject(r.error || new Error('storage cannot be opened')); };
        r.onblocked = function () { reject(new Error('storage is blocked by another page')); };
      });
      dbPromise.catch(function () { dbPromise = null; });  // the next try opens again
    }
    return dbPromise;
  }

  // Runs body(store) in one transaction; resolves with body's result once the
  // transaction has committed. abort() (set on holder) gives it up.
  function transaction(mode, body, holder) {
    return open().then(function (db) {
      return new Promise(function (resolve, reject) {
        let result;
        let tx;
        try {
          tx = db.transaction(STORE, mode);
        } catch (e) {
          reject(e);
          return;
        }
        if (holder) holder.abort = function () { try { tx.abort(); } catch (e) { /* already over */ } };
        tx.oncomplete = function () { resolve(result); };
        tx.onerror = function () { reject(tx.error || new Error('storage transaction failed')); };
        tx.onabort = function () { reject(tx.error || new Error('storage transaction given up')); };
        Promise.resolve(body(tx.objectStore(STORE))).then(function (r) { result = r; }, function (e) {
          try { tx.abort(); } catch (x) { /* already over */ }
          reject(e);
        });
      });
    });
  }

  function readAll(store) {
    return Promise.all([request(store.getAllKeys()), request(store.getAll())]).then(function (kv) {
      const out = new Map();
      kv[0].forEach(function (k, i) { out.set(k, kv[1][i]); });
      return out;
    });
  }

  // The pages of this origin one at a time, where the browser can; the wait
  // for the turn counts against the time limit.
  function turn(ms, fn) {
    if (!navigator.locks || !navigator.locks.request) return fn(ms);
    const start = performance.now();
    const ctl = typeof AbortController === 'function' ? new AbortController() : null;
    const timer = setTimeout(function () { if (ctl) ctl.abort(); }, ms);
    const opts = ctl ? { signal: ctl.signal } : {};
    return navigator.locks.request(LOCK, opts, function () {
      clearTimeout(timer);
      return fn(ms - (performance.now() - start));
    });
  }

  // The experiment log is one file that every page appends to: the stored
  // lines stay, and this page's lines that storage lacks follow them.
  function mergedLog(stored, mine) {
    const dec = new TextDecoder();
    const have = dec.decode(stored).split('\n');
    const count = new Map();
    for (const l of have) if (l) count.set(l, (count.get(l) || 0) + 1);
    const added = [];
    for (const l of dec.decode(mine).split('\n')) {
      if (!l) continue;
      const c = count.get(l) || 0;
      if (c > 0) count.set(l, c - 1);
      else added.push(l);
    }
    if (added.length === 0) return stored;
    let text = have.join('\n');
    if (text && !text.endsWith('\n')) text += '\n';
    return new TextEncoder().encode(text + added.join('\n') + '\n');
  }

  function isLog(name) { return /\.csv$/i.test(name); }

  // Keeps bytes as name. Resolves with the bytes now stored (merged for the
  // log); rejects when storage fails or takes longer than the time limit.
  function keep(name, bytes) {
    if (!available()) return Promise.reject(new Error('this browser keeps no files for this page'));
    const holder = {};
    const work = turn(LIMIT_MS, function (left) {
      return limited(transaction('readwrite', function (store) {
        return request(store.get(name)).then(function (old) {
          let data = bytes;
          if (old && isLog(name)) data = mergedLog(old.data, bytes);
          // Saved now, so the newest: later than whatever is stored.
          const mtime = Math.max(Date.now(), old ? old.mtime + 1 : 0);
          const rec = { data: data, mtime: mtime };
          return request(store.put(rec, name)).then(function () { return rec; });
        });
      }, holder), Math.max(0, left), 'the browser\'s storage');
    });
    return limited(work, LIMIT_MS, 'the browser\'s storage').then(function (rec) {
      known.set(name, rec);
      if (channel) channel.postMessage({ name: name, mtime: rec.mtime });
      return rec.data;
    }, function (e) {
      if (holder.abort) holder.abort();
      throw e;
    });
  }

  // Every stored record, within the time limit.
  function all() {
    if (!available()) return Promise.reject(new Error('this browser keeps no files for this page'));
    return limited(transaction('readonly', readAll), LIMIT_MS, 'the browser\'s storage');
  }

  // Records newer than what this page knows go to onChange(name, rec).
  function take(records) {
    records.forEach(function (rec, name) {
      if (!rec || !(rec.data instanceof Uint8Array)) return;
      const mine = known.get(name);
      if (mine && mine.mtime >= rec.mtime) return;
      known.set(name, rec);
      onChange(name, rec);
    });
  }

  function refresh() {
    return all().then(take);
  }

  // The earlier edition's files, where a browser still holds them: copied in
  // (never over a newer record), then the old database is removed.
  function adoptOld() {
    if (!available()) return Promise.resolve();
    const read = new Promise(function (resolve) {
      let r;
      try {
        r = indexedDB.open(OLD_DB);
      } catch (e) {
        resolve(null);
        return;
      }
      let created = false;
      r.onupgradeneeded = function () { created = true; r.transaction.abort(); };
      r.onerror = function () { resolve(null); };
      r.onsuccess = function () {
        const db = r.result;
        if (created || !db.objectStoreNames.contains(OLD_STORE)) { db.close(); resolve(null); return; }
        const tx = db.transaction(OLD_STORE, 'readonly');
        const store = tx.objectStore(OLD_STORE);
        Promise.all([request(store.getAllKeys()), request(store.getAll())]).then(function (kv) {
          db.close();
          const out = new Map();
          kv[0].forEach(function (k, i) {
            const v = kv[1][i];
            if (v && v.contents) out.set(String(k).split('/').pop(), { data: new Uint8Array(v.contents), mtime: +v.timestamp || 0 });
          });
          resolve(out);
        }, function () { db.close(); resolve(null); });
      };
    });
    return limited(read, LIMIT_MS, 'the old storage').then(function (old) {
      if (!old) return;
      return limited(transaction('readwrite', function (store) {
        return Promise.all(Array.from(old, function (e) {
          return request(store.get(e[0])).then(function (cur) {
            if (!cur || cur.mtime < e[1].mtime) return request(store.put(e[1], e[0]));
          });
        }));
      }), LIMIT_MS, 'the browser\'s storage').then(function () { indexedDB.deleteDatabase(OLD_DB); });
    }).catch(function () { /* the old files stay where they are */ });
  }

  // Starts storage: change(name, rec) hears of every record newer than this
  // page's copy, now and whenever another page keeps one. Resolves once the
  // stored files are read (or failed to be: rejects).
  function start(change) {
    onChange = change;
    if (typeof BroadcastChannel === 'function') {
      channel = new BroadcastChannel(LOCK);
      channel.onmessage = function (m) {
        const d = m.data || {};
        const mine = known.get(d.name);
        if (typeof d.name === 'string' && !(mine && mine.mtime >= d.mtime)) refresh().catch(function () {});
      };
    }
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) refresh().catch(function () {});
    });
    return adoptOld().then(refresh);
  }

  // What this page last kept or read of name, or null.
  function kept(name) { return known.get(name) || null; }

  return { available: available, start: start, keep: keep, refresh: refresh, kept: kept, LIMIT_MS: LIMIT_MS };
})();
