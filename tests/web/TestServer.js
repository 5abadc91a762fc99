'use strict';
// The browser suite's web server on 127.0.0.1: the built game as a phone would fetch it, and two
// remote configuration endpoints, one that answers and one that never does.
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

class TestServer {
  /// `site`: the folder tools/web.sh filled; `config`: what the answering endpoint sends.
  constructor(site, config) {
    this.site = path.resolve(site);
    this.config = config;
    this.configRequests = [];
    this.stalled = [];
    this.server = http.createServer((request, response) => this.answer(request, response));
  }

  start() {
    return new Promise((resolve) => this.server.listen(0, '127.0.0.1', () => resolve(this)));
  }

  url(file = 'index.html') {
    return `http://127.0.0.1:${this.server.address().port}/${file}`;
  }

  stop() {
    for (const response of this.stalled) response.destroy();
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(resolve));
  }

  answer(request, response) {
    const where = new URL(request.url, 'http://127.0.0.1').pathname;
    if (request.method === 'POST' && where.startsWith('/config/')) {
      let body = '';
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        this.configRequests.push({where, body});
        if (where === '/config/stall') {
          // Headers and then silence: the game must go on drawing while it waits.
          response.writeHead(200, {'Content-Type': 'application/json'});
          response.flushHeaders();
          this.stalled.push(response);
          return;
        }
        response.writeHead(200, {'Content-Type': 'application/json'});
        response.end(JSON.stringify(this.config));
      });
      return;
    }
    const file = path.join(this.site, path.normalize(decodeURIComponent(where)).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(this.site)) {
      response.writeHead(403);
      response.end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-store'});
      response.end(data);
    });
  }
}

module.exports = {TestServer};
