<?php
// The small part of the PEAR base that the mail classes use: error objects
// and the test for them.

define('PEAR_ERROR_RETURN', 1);

class PEAR_Error
{
    public $message = '';
    public $code = 0;
    public $userinfo = null;

    public function __construct($message = 'unknown error', $code = 0, $mode = null, $options = null, $userinfo = null)
    {
        $this->message = (string)$message;
        $this->code = (int)$code;
        $this->userinfo = $userinfo;
    }

    public function getMessage()
    {
        return $this->message;
    }

    public function getCode()
    {
        return $this->code;
    }

    public function getUserInfo()
    {
        return $this->userinfo;
    }

    public function toString()
    {
        return '[pear_error: message="' . $this->message . '" code=' . $this->code . ']';
    }

    public function __toString()
    {
        return $this->toString();
    }
}

class PEAR
{
    public static function isError($data, $code = null)
    {
        if (!($data instanceof PEAR_Error)) {
            return false;
        }
        return $code === null || $data->getCode() === $code;
    }

    public static function raiseError($message = null, $code = null, $mode = null, $options = null, $userinfo = null)
    {
        if ($message instanceof PEAR_Error) {
            return $message;
        }
        return new PEAR_Error($message === null ? 'unknown error' : $message, (int)$code, $mode, $options, $userinfo);
    }
}
