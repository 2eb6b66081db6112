<?php
// One part of a MIME message: its headers and its encoded body, or its
// subparts for a multipart.
class Mail_mimePart
{
    private string $body;
    private array $params;
    private array $subparts = [];

    // params: content_type, charset, encoding ("quoted-printable", "base64",
    // "7bit"), disposition, dfilename.
    public function __construct(string $body = '', array $params = [])
    {
        $this->body = $body;
        $this->params = $params;
    }

    public function addSubpart(Mail_mimePart $part): Mail_mimePart
    {
        $this->subparts[] = $part;
        return $part;
    }

    // ['headers' => name => value, 'body' => encoded text]
    public function encode(): array
    {
        $type = Mail::cleanHeaderValue($this->params['content_type'] ?? 'text/plain');
        $headers = [];
        if ($this->subparts) {
            $boundary = '=_' . bin2hex(random_bytes(12));
            $headers['Content-Type'] = $type . '; boundary="' . $boundary . '"';
            $body = '';
            foreach ($this->subparts as $part) {
                $encoded = $part->encode();
                $body .= '--' . $boundary . "\r\n";
                foreach ($encoded['headers'] as $name => $value) {
                    $body .= $name . ': ' . Mail::foldHeaderValue($name, $value) . "\r\n";
                }
                $body .= "\r\n" . $encoded['body'] . "\r\n";
            }
            $body .= '--' . $boundary . "--\r\n";
            return ['headers' => $headers, 'body' => $body];
        }

        if (isset($this->params['charset'])) {
            $type .= '; charset=' . Mail::cleanHeaderValue($this->params['charset']);
        }
        $file = isset($this->params['dfilename']) ? self::FileNameParameter('filename', $this->params['dfilename']) : '';
        $headers['Content-Type'] = $type . ($file !== '' && isset($this->params['disposition'])
            ? self::FileNameParameter('name', $this->params['dfilename']) : '');
        $encoding = $this->params['encoding'] ?? 'quoted-printable';
        $headers['Content-Transfer-Encoding'] = $encoding;
        if (isset($this->params['disposition'])) {
            $headers['Content-Disposition'] = Mail::cleanHeaderValue($this->params['disposition']) . $file;
        }
        return ['headers' => $headers, 'body' => self::encodeBody($this->body, $encoding)];
    }

    // A file name without control characters, quotes or backslashes, in
    // valid UTF-8 (a stray byte becomes U+FFFD).
    private static function CleanFileName(string $name): string
    {
        $name = str_replace(['"', '\\'], '', Mail::cleanHeaderValue(preg_replace('/[\x00-\x1F\x7F]/', '', $name)));
        if (!preg_match('//u', $name)) {
            $name = htmlspecialchars_decode(htmlspecialchars($name, ENT_SUBSTITUTE | ENT_NOQUOTES, 'UTF-8'), ENT_NOQUOTES);
        }
        return $name === '' ? 'file' : $name;
    }

    // A file name as the header parameter $param ("filename", "name"): a
    // short ASCII name quoted; any other only in RFC 2231's encoded form,
    // since readers that meet an ASCII stand-in beside it show the stand-in.
    // A long name is cut into numbered pieces at whole characters, so that
    // the header folds within its lines.
    public static function FileNameParameter(string $param, string $name): string
    {
        $clean = self::CleanFileName($name);
        if (!preg_match('/[^\x20-\x7E]/', $clean) && strlen($clean) <= 60) {
            return '; ' . $param . '="' . $clean . '"';
        }
        $pieces = [];
        $piece = "UTF-8''";
        foreach (preg_split('//u', $clean, -1, PREG_SPLIT_NO_EMPTY) as $char) {
            $encoded = rawurlencode($char);
            if (strlen($piece) + strlen($encoded) > 60) {
                $pieces[] = $piece;
                $piece = '';
            }
            $piece .= $encoded;
        }
        $pieces[] = $piece;
        if (count($pieces) === 1) {
            return '; ' . $param . '*=' . $pieces[0];
        }
        $parameters = '';
        foreach ($pieces as $i => $piece) {
            $parameters .= '; ' . $param . '*' . $i . '*=' . $piece;
        }
        return $parameters;
    }

    public static function encodeBody(string $body, string $encoding): string
    {
        switch ($encoding) {
            case 'base64':
                return rtrim(chunk_split(base64_encode($body), 76, "\r\n"));
            case 'quoted-printable':
                return quoted_printable_encode(preg_replace('/\r\n|\r|\n/', "\r\n", $body));
        }
        return preg_replace('/\r\n|\r|\n/', "\r\n", $body);
    }
}
