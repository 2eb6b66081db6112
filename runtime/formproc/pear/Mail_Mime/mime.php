<?php
// Builds the body and the MIME headers of a mail: a text or HTML body and
// optional attachments.
class Mail_mime
{
    private ?string $text = null;
    private ?string $html = null;
    private array $attachments = [];
    private array $built = [];

    public function setTXTBody(string $text): void
    {
        $this->text = $text;
    }

    public function setHTMLBody(string $html): void
    {
        $this->html = $html;
    }

    // Adds a file's content as an attachment; the data is passed in, never
    // read from a path here.
    public function addAttachmentData(string $data, string $type, string $name): void
    {
        $this->attachments[] = ['data' => $data, 'type' => $type, 'name' => $name];
    }

    // The encoded message body; headers() then gives the headers that go with it.
    public function get(): string
    {
        $bodyPart = $this->html !== null
            ? new Mail_mimePart($this->html, ['content_type' => 'text/html', 'charset' => 'UTF-8'])
            : new Mail_mimePart((string)$this->text, ['content_type' => 'text/plain', 'charset' => 'UTF-8']);
        if ($this->attachments) {
            $root = new Mail_mimePart('', ['content_type' => 'multipart/mixed']);
            $root->addSubpart($bodyPart);
            foreach ($this->attachments as $attachment) {
                $root->addSubpart(new Mail_mimePart($attachment['data'], [
                    'content_type' => $attachment['type'],
                    'encoding' => 'base64',
                    'disposition' => 'attachment',
                    'dfilename' => $attachment['name'],
                ]));
            }
            $this->built = $root->encode();
        } else {
            $this->built = $bodyPart->encode();
        }
        return $this->built['body'];
    }

    public function headers(array $extra = []): array
    {
        if (!$this->built) {
            $this->get();
        }
        return array_merge($extra, ['MIME-Version' => '1.0'], $this->built['headers']);
    }
}
