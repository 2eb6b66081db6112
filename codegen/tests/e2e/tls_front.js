// The TLS end of a web site for the end-to-end tests: an https server on
// this computer that hands each request to a plain http server on loopback
// (PHP's built-in server, which speaks no TLS) and its answer back, as a web
// server's TLS front does. Each request goes on a connection of its own,
// while the browser keeps its connections to the front open as it likes.
//   node tls_front.js KEY.pem CERT.pem PORT LOG
// Prints the port it listens on (every address of this computer), then
// serves until it is stopped; each request and its answer go to the file
// LOG.
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');

const [keyFile, certFile, port, logFile] = process.argv.slice(2);
// Headers of one connection, not of the request or its answer.
const hopByHop = ['connection', 'keep-alive', 'proxy-connection', 'transfer-encoding', 'upgrade'];

function withoutHopByHop(headers) {
  const kept = Object.assign({}, headers);
  for (const name of hopByHop) delete kept[name];
  return kept;
}

// What it passed on, for a test that failed.
function log(text) {
  fs.appendFileSync(logFile, new Date().toISOString() + ' ' + text + '\n');
}

const server = https.createServer({ key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) }, (request, response) => {
  const what = request.method + ' ' + request.url;
  log('> ' + what);
  response.on('finish', () => log('< ' + response.statusCode + ' ' + what));
  response.on('close', () => { if (!response.writableFinished) log('! closed before its answer: ' + what); });
  const forward = http.request({
    host: '127.0.0.1',
    port: Number(port),
    method: request.method,
    path: request.url,
    headers: Object.assign(withoutHopByHop(request.headers), { connection: 'close' }),
    agent: false,
  }, (answer) => {
    response.writeHead(answer.statusCode, withoutHopByHop(answer.headers));
    answer.pipe(response);
  });
  forward.on('error', (error) => {
    if (!response.headersSent) response.writeHead(502, { 'content-type': 'text/plain' });
    response.end('the site behind the TLS front did not answer: ' + error.message);
  });
  request.pipe(forward);
});
server.keepAliveTimeout = 60000;
server.listen(0, () => process.stdout.write(server.address().port + '\n'));
