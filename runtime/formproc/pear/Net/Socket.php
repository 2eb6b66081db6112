<?php
// Placeholder for pear/Net/Socket.php: the real processor library file is installed with the form runtime.
